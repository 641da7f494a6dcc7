// Position conversion in a UTF-8 text, against counting from the start.
#include "platform/PositionIndex.h"

#include <QString>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// A text that reports its edits to the index as an editing box does: before
// each one, an insertion counted once it is in.
struct Text {
    QByteArray bytes;
    PositionIndex index{
        [this](qint64 f, qint64 t) { return QByteArrayView(bytes).sliced(f, t - f); },
        [this] { return qint64(bytes.size()); }};

    void insert(qint64 at, const QByteArray& s) {
        index.beforeInsert(at, s.size());
        bytes.insert(at, s);
    }
    void remove(qint64 at, qint64 count) {
        index.beforeDelete(at, count);
        bytes.remove(at, count);
    }
    // Counted from the start, as the index must answer.
    qint64 unitsBefore(qint64 byte) const {
        return QString::fromUtf8(QByteArrayView(bytes).first(byte)).size();
    }
    // The character boundary where `unit` code units are counted, or past the
    // pair that `unit` falls inside.
    std::pair<qint64, qint64> byteOf(qint64 unit) const {
        qint64 b = 0, u = 0;
        while (u < unit && b < bytes.size()) {
            const uchar lead = uchar(bytes[b]);
            const int n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            u += n == 4 ? 2 : 1;
            b += n;
        }
        return {b, u};
    }
    bool isBoundary(qint64 b) const {
        return b >= bytes.size() || (uchar(bytes[b]) & 0xC0) != 0x80;
    }
};

QByteArray mixed(int n) {
    static const char* pieces[] = {"ab", "\r\n", "あ", "😀", "é", "<p>", "漢字"};
    QByteArray s;
    for (int i = 0; i < n; ++i)
        s += pieces[(i * 7 + i / 3) % 7];
    return s;
}

TEST(PositionIndex, ConvertsNearAndFarPositionsAcrossEdits) {
    Text t;
    t.insert(0, mixed(60000)); // about 200 KB: many blocks
    quint32 seed = 11;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    qint64 unit = 0;
    for (int i = 0; i < 4000; ++i) {
        const qint64 total = t.unitsBefore(t.bytes.size());
        ASSERT_EQ(t.index.length16(), total) << i;
        // Mostly small moves from the last position, sometimes a far jump.
        unit = i % 9 == 0 ? qint64(next() % (total + 1))
                          : std::clamp<qint64>(unit + qint64(next() % 201) - 100, 0, total);
        qint64 asked = unit;
        const qint64 byte = t.index.toByte(asked);
        const auto [expectedByte, expectedUnit] = t.byteOf(unit);
        ASSERT_EQ(byte, expectedByte) << i << " unit " << unit;
        ASSERT_EQ(asked, expectedUnit) << i;
        ASSERT_EQ(t.index.toUtf16(byte), expectedUnit) << i;

        // Edits a little before the position converted last, so that what is
        // known about it must move with the text.
        const qint64 at = t.byteOf(std::max<qint64>(0, unit - qint64(next() % 50))).first;
        if (i % 3 == 1) {
            t.insert(at, mixed(int(next() % 12)));
        } else if (i % 3 == 2) {
            qint64 end = std::min<qint64>(t.bytes.size(), at + qint64(next() % 40));
            while (!t.isBoundary(end))
                ++end;
            t.remove(at, end - at);
        }
    }
}

TEST(PositionIndex, LargeEditsAndTheEnd) {
    Text t;
    t.insert(0, mixed(400000)); // larger than an edit that is counted at once
    const qint64 total = t.unitsBefore(t.bytes.size());
    EXPECT_EQ(t.index.length16(), total);
    qint64 end = total + 5;
    EXPECT_EQ(t.index.toByte(end), t.bytes.size());
    EXPECT_EQ(end, total);

    const qint64 half = t.bytes.indexOf("😀", t.bytes.size() / 2);
    t.remove(10, half - 10);
    EXPECT_EQ(t.index.length16(), t.unitsBefore(t.bytes.size()));
    qint64 insidePair = t.unitsBefore(10) + 1; // the emoji now at byte 10
    EXPECT_EQ(t.index.toByte(insidePair), 14);
    EXPECT_EQ(insidePair, t.unitsBefore(14));

    t.remove(0, t.bytes.size());
    EXPECT_EQ(t.index.length16(), 0);
    qint64 zero = 3;
    EXPECT_EQ(t.index.toByte(zero), 0);
}

} // namespace
} // namespace rilo
