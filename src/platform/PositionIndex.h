#pragma once

#include <QByteArrayView>
#include <functional>
#include <vector>

namespace rilo {

// Converts positions in a UTF-8 text between bytes and UTF-16 code units, in
// time that does not grow with the text: the code units before every 16 KB
// of bytes are counted once, when first needed, and a conversion counts from
// the nearest such point, or from the position converted last when that lies
// nearer. The owner reports each edit before it is made; what an edit leaves
// untouched stays known, and an insertion is counted once it is in.
//
// The text must be valid UTF-8. A code-unit position inside a surrogate pair
// stands for the position after the pair.
class PositionIndex {
public:
    // `bytes(from, to)` gives the bytes of the text between the two offsets,
    // `length()` the text's size in bytes.
    PositionIndex(std::function<QByteArrayView(qint64 from, qint64 to)> bytes,
                  std::function<qint64()> length);

    // Before `count` bytes go in at byte `at`.
    void beforeInsert(qint64 at, qint64 count);
    // Before the bytes from `at`, `count` of them, are removed.
    void beforeDelete(qint64 at, qint64 count);

    // When the text was exchanged for another without its edits reported.
    void forgetAll();

    qint64 length16();
    qint64 toUtf16(qint64 byte);
    // `unit` is moved past a surrogate pair that it falls inside.
    qint64 toByte(qint64& unit);

private:
    struct Known {
        bool valid = false;
        qint64 byte = 0;
        qint64 unit = 0;
    };

    void forgetFrom(qint64 byte);
    // Counts the insertion reported last, which is in the text by now.
    void settle();
    void shift(Known& k, qint64 at, qint64 bytes, qint64 units) const;
    // Moves what is known past byte `at` by an edit of `bytes` bytes (fewer
    // when removed), whose code units are those of the bytes from `at` to
    // `countedTo`; past an edit too large to count, it is forgotten.
    void moveKnownPast(qint64 at, qint64 bytes, qint64 countedTo);
    // The block whose start holds the last known count at or before `unit`.
    std::size_t blockBefore(qint64 unit);
    void countBlocksUpTo(std::size_t block);
    Known nearestStart(qint64 unit);
    qint64 walkForward(Known from, qint64& unit);
    qint64 walkBack(Known from, qint64& unit);

    std::function<QByteArrayView(qint64, qint64)> bytes_;
    std::function<qint64()> length_;
    // blockUnits_[i]: the code units before byte i * Block; the first
    // knownBlocks_ of them are right.
    std::vector<qint64> blockUnits_{0};
    std::size_t knownBlocks_ = 1;
    Known last_;
    Known end_;
    struct Insertion {
        qint64 at = 0;
        qint64 count = 0;
    } pending_;
};

} // namespace rilo
