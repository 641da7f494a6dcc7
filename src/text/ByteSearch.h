#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <array>
#include <vector>

namespace rilo {

// Searching a UTF-8 text for an ASCII text with ASCII letters compared
// without case, by Boyer-Moore-Horspool over folded bytes.
class FoldedBytesMatcher {
public:
    explicit FoldedBytesMatcher(QByteArrayView what);
    qsizetype indexIn(QByteArrayView text, qsizetype from = 0) const;

private:
    std::vector<uchar> what_;
    std::array<qsizetype, 256> skip_;
};

// Which characters beyond ASCII that fold to ASCII letters a UTF-8 text
// holds: the long s and the Kelvin sign are the only ones.
struct AsciiFoldingOutsiders {
    bool longS = false;
    bool kelvin = false;
    static AsciiFoldingOutsiders in(QByteArrayView text);
};

// Whether searching a text with these outsiders for `what`, ignoring case,
// finds the same as the folded bytes: `what` is ASCII and none of the
// outsiders folds to one of its letters.
bool foldsAsAscii(QStringView what, const AsciiFoldingOutsiders& outsiders);

} // namespace rilo
