#pragma once

#include "text/Encoding.h"
#include "text/KeptBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Decoders that read whatever bytes they are given, to valid UTF-8, and say
// exactly what they could not keep. Offsets in the loss count from the start
// of the bytes given, positions from the start of the text.
namespace rilo::decoders {

struct Decoded {
    QByteArray utf8; // with room for `spare` more bytes
    DecodeLoss loss;
};

// Each maximal start of a sequence that no character can complete, and each
// byte that starts none, becomes one U+FFFD, as browsers read UTF-8.
Decoded fromUtf8(QByteArrayView bytes, qsizetype spare = 0);

// A lone surrogate (two bytes) or an odd byte at the end becomes U+FFFD.
Decoded fromUtf16(QByteArrayView bytes, bool bigEndian, qsizetype spare = 0);

// As cp932::decode reads the bytes.
// With `forms`, notes which form of each twin character the bytes used.
// With `otherForms`, says whether a twin came in a form Windows does not prefer.
Decoded fromCp932(QByteArrayView bytes, qsizetype spare = 0, cp932::Forms* forms = nullptr,
                  bool* otherForms = nullptr);

// Through the ICU converter that Qt uses for the encoding, each error that
// the converter reports becoming one U+FFFD. Nothing when ICU has no such
// converter.
std::optional<Decoded> fromIcu(QByteArrayView bytes, const QString& encoding, qsizetype spare = 0);

// The bytes that fromUtf8 and fromUtf16 read as U+FFFD, each with the
// U+FFFD it became.
KeptBytes keptUtf8(QByteArrayView bytes);
KeptBytes keptUtf16(QByteArrayView bytes, bool bigEndian);

// The loss of a decode of bytes that stood `offset` bytes into the file.
DecodeLoss shifted(DecodeLoss loss, qsizetype offset);

} // namespace rilo::decoders
