#pragma once

#include <QByteArray>
#include <cstddef>

namespace rilo::test {

// The bytes of a string literal as written, NULs inside it included and the
// terminating one left off: B("a\0b") is three bytes, where QByteArray("a\0b")
// would stop at the first NUL.
template <std::size_t N> QByteArray B(const char (&literal)[N]) {
    return QByteArray(literal, qsizetype(N - 1));
}

} // namespace rilo::test
