#include "text/Utf8Validity.h"

#include "text/AsciiRun.h"

namespace rilo::utf8 {

namespace {

bool isTail(uchar b) { return (b & 0xC0) == 0x80; }

} // namespace

bool isValid(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = p + bytes.size();
    for (;;) {
        p = ascii::runEnd(p, end);
        if (p == end)
            return true;
        // A run of characters of more than one byte, as Japanese text is.
        while (p < end && *p >= 0x80) {
            const uchar lead = *p;
            if (lead < 0xC2 || lead > 0xF4)
                return false;
            if (lead < 0xE0) {
                if (end - p < 2 || !isTail(p[1]))
                    return false;
                p += 2;
            } else if (lead < 0xF0) {
                if (end - p < 3 || !isTail(p[1]) || !isTail(p[2]))
                    return false;
                // Not overlong (E0 A0 and up), not a surrogate (ED below A0).
                if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] >= 0xA0))
                    return false;
                p += 3;
            } else {
                if (end - p < 4 || !isTail(p[1]) || !isTail(p[2]) || !isTail(p[3]))
                    return false;
                // Not overlong (F0 90 and up), not past U+10FFFF (F4 below 90).
                if ((lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] >= 0x90))
                    return false;
                p += 4;
            }
        }
    }
}

} // namespace rilo::utf8
