#pragma once

#include "text/Encoding.h"

#include <QByteArrayView>
#include <QString>

namespace rilo {

// How many bytes detection weighs, from the first byte that is not plain
// ASCII text on, so that a large file costs no more than a small one.
constexpr qsizetype DetectionWindow = 64 * 1024;

// What the bytes of a file that has neither a byte-order mark nor a
// declaration that decodes show of their encoding, in this order:
// - UTF-16 without a mark, when most code units of the head are ASCII
//   characters, whose other byte is NUL;
// - ISO-2022-JP, when the head is 7-bit and holds its escapes to JIS sets
//   (such a file is also valid UTF-8);
// - UTF-8, when the bytes are valid UTF-8 (pure ASCII among them); *validUtf8
//   is then set, so that they need not be checked again;
// - UTF-8 as well when the head is valid UTF-8 but for a few stray bytes;
// - else the reading of the head as EUC-JP, CP932 or UTF-8 that looks most
//   like Japanese text, when it stands out clearly; `unclear` when none does.
TextFormat guessFormat(QByteArrayView bytes, const QString& unclear = encodings::Cp932,
                       bool* validUtf8 = nullptr);

// Whether the head is 7-bit and holds escapes to JIS sets, as ISO-2022-JP
// text does.
bool looksLikeIso2022Jp(QByteArrayView bytes);

// How much a reading looks like Japanese text: each character weighs by how
// common its kind is in Japanese (kana most, then the common kanji of JIS
// level 1, punctuation, ...; characters that only misreadings give weigh
// less than nothing), and each error costs more than any character gives.
int japaneseScore(QStringView text, qsizetype errors);

} // namespace rilo
