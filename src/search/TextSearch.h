#pragma once

#include "platform/Types.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace rilo {

class TextBox;

// Compare modes of a search, as the dialog's case check box gives them.
namespace compare {
constexpr bool Exact = false;
constexpr bool IgnoreCase = true;
} // namespace compare

// A search text with its compare mode. Ignoring case compares by Unicode
// simple case folding, character for character, so a match is always as long
// as the search text. It disregards case and nothing else: full-width and
// half-width forms, kana types and accents still differ. Positions count
// from 0; a result of -1 means "not found".
class Matcher {
public:
    Matcher(const QString& what, bool ignoreCase);

    Pos length() const { return what_.size(); }
    const QString& what() const { return what_; }
    bool exact() const { return cs_ == Qt::CaseSensitive; }
    // The first occurrence that begins at `from` or later. An empty search
    // text is found at `from` itself while `from` lies inside the text.
    Pos indexIn(QStringView text, Pos from) const;
    // Whether `text` is exactly one occurrence.
    bool matches(QStringView text) const;

private:
    QString what_;
    Qt::CaseSensitivity cs_;
};

// The first occurrence in the box at `from` or later, in time that follows
// the distance to the match, not the document's size.
Pos findInBox(const TextBox& box, Pos from, const Matcher& m);

// Replace all as one edit: the part of the text from the first occurrence to
// the end of the last, and what it becomes.
struct ReplaceAllEdit {
    Pos start = 0;
    Pos end = 0;
    QString with;
    qint64 count = 0;
};

// Every non-overlapping occurrence, left to right, each search resuming after
// the previous occurrence. Nothing when there is none or the search text is empty.
std::optional<ReplaceAllEdit> planReplaceAll(const QString& text, const Matcher& m,
                                             const QString& replacement);

// The same for a text held as UTF-8, in byte offsets. A UTF-8 search text
// matches only where a character begins, so an exact search finds the very
// occurrences of the UTF-16 text; ignoring case, the search text must be one
// for which foldsAsAscii holds in the text.
struct ReplaceAllBytes {
    qint64 start = 0;
    qint64 end = 0;
    QByteArray with;
    qint64 count = 0;
};
std::optional<ReplaceAllBytes> planReplaceAllBytes(QByteArrayView text, QByteArrayView what,
                                                   QByteArrayView replacement,
                                                   Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Replaces every occurrence in the box as one edit.
void replaceAllInBox(TextBox& box, const Matcher& m, const QString& replacement);

} // namespace rilo
