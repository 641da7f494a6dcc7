#pragma once

#include <QByteArrayView>

namespace rilo::utf8 {

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate,
// nothing past U+10FFFF, no sequence cut short. The same answer as
// QByteArrayView::isValidUtf8, several times faster on text that mixes
// ASCII and Japanese, where a file's detection spends much of its time.
bool isValid(QByteArrayView bytes);

} // namespace rilo::utf8
