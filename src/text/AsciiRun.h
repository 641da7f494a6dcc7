#pragma once

#include <QtGlobal>
#include <cstring>

namespace rilo::ascii {

// The first byte at or after p that is not ASCII, or end. Text that is
// mostly markup spends most of its bytes here, so it looks at eight at once.
inline const uchar* runEnd(const uchar* p, const uchar* const end) {
    while (end - p >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080u)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

} // namespace rilo::ascii
