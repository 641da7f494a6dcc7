/*
 * Converts positions in a UTF-8 text between byte offsets and UTF-16 code units, counting
 * characters only where a conversion needs them. The two callbacks give the text's bytes and size;
 * blockUnits_ caches running unit counts at each Block boundary, last_ holds the pair converted
 * last and end_ the text's end. Edits are reported before they happen: beforeDelete counts the
 * removed bytes while they are still there, while beforeInsert only records the insertion in
 * pending_, and settle counts it at the next call, once the bytes are in. toUtf16 and toByte start
 * from whichever of last_ or a block start is near and count the gap.
 */
#include "platform/PositionIndex.h"

#include "text/Utf8.h"

#include <algorithm>
#include <cstring>

namespace rilo {

namespace {
// The bytes between two counted block starts.
constexpr qint64 Block = 1 << 14;
// How many code units a conversion counts from the position converted last
// rather than from a block start: a run of near positions, such as a search
// stepping through the text, then costs a few bytes of counting each.
constexpr qint64 NearUnits = 1 << 12;
// An edit larger than this is not counted; what lies after it is counted
// again when needed.
constexpr qint64 LargeChange = 1 << 20;

const uchar* asBytes(const char* p) { return reinterpret_cast<const uchar*>(p); }
} // namespace

PositionIndex::PositionIndex(std::function<QByteArrayView(qint64, qint64)> bytes,
                             std::function<qint64()> length)
    : bytes_(std::move(bytes)), length_(std::move(length)) {}

void PositionIndex::forgetFrom(qint64 byte) {
    // Entry i counts the units before byte i * Block, so an edit at byte 20000 keeps entries 0 and
    // 1 (20000 / 16384 = 1, plus 1): entry 1 ends at byte 16384, before the edit.
    knownBlocks_ = std::min(knownBlocks_, std::size_t(byte / Block) + 1);
}

void PositionIndex::forgetAll() {
    // Entry 0, zero units before byte 0, is right for any text, so one entry always stays known.
    blockUnits_.assign(1, 0);
    knownBlocks_ = 1;
    last_ = {};
    end_ = {};
    pending_ = {};
}

void PositionIndex::shift(Known& k, qint64 at, qint64 bytes, qint64 units) const {
    // Only positions strictly after the edit point move; one standing at `at` keeps its offsets.
    if (k.valid && k.byte > at) {
        k.byte += bytes;
        k.unit += units;
    }
}

void PositionIndex::beforeInsert(qint64 at, qint64 count) {
    // An earlier insertion is counted first, while its recorded offsets still hold.
    settle();
    forgetFrom(at);
    // The inserted bytes are not in the text yet and cannot be counted; settle counts them at the
    // next call.
    pending_ = {at, count};
}

void PositionIndex::settle() {
    if (pending_.count == 0)
        return;
    const Insertion in = pending_;
    // Cleared before counting so that no later call counts the same insertion again.
    pending_ = {};
    moveKnownPast(in.at, in.count, in.at + in.count);
}

void PositionIndex::beforeDelete(qint64 at, qint64 count) {
    settle();
    forgetFrom(at);
    // A position inside the removed bytes has no place afterwards, so it is dropped rather than
    // shifted.
    if (last_.valid && last_.byte > at && last_.byte < at + count)
        last_.valid = false;
    // The removed bytes are still in the text here, so their units can be counted.
    moveKnownPast(at, -count, at + count);
}

void PositionIndex::moveKnownPast(qint64 at, qint64 bytes, qint64 countedTo) {
    // The edited bytes are not counted; last_ past the edit and end_ are dropped and worked out
    // again when asked for.
    if (std::abs(bytes) > LargeChange) {
        if (last_.valid && last_.byte > at)
            last_.valid = false;
        end_.valid = false;
        return;
    }
    const qint64 counted = utf8::utf16Length(bytes_(at, countedTo));
    // The count is never negative, so the sign follows the edit: removing one 3-byte character
    // gives bytes -3 and units -1.
    const qint64 units = bytes < 0 ? -counted : counted;
    shift(last_, at, bytes, units);
    // end_ moves for an edit at any point, even an insertion at the very end, which shift would
    // leave in place.
    if (end_.valid) {
        end_.byte += bytes;
        end_.unit += units;
    }
}

qint64 PositionIndex::length16() {
    settle();
    if (!end_.valid) {
        const qint64 n = length_();
        const qint64 units = toUtf16(n);
        // Cached until an edit too large to count, or forgetAll, drops it.
        end_ = {true, n, units};
    }
    return end_.unit;
}

void PositionIndex::countBlocksUpTo(std::size_t block) {
    // Clamped to the last block that starts inside the text, so no count reads past its end.
    block = std::min(block, std::size_t(length_() / Block));
    if (blockUnits_.size() <= block)
        blockUnits_.resize(block + 1);
    // Each new entry adds the units of the one full block before it, so entries are filled in
    // order from the first unknown one.
    for (; knownBlocks_ <= block; ++knownBlocks_) {
        const qint64 start = qint64(knownBlocks_ - 1) * Block;
        blockUnits_[knownBlocks_] =
            blockUnits_[knownBlocks_ - 1] + utf8::utf16Length(bytes_(start, start + Block));
    }
}

qint64 PositionIndex::toUtf16(qint64 byte) {
    settle();
    if (end_.valid && byte == end_.byte)
        return end_.unit;
    if (last_.valid && byte == last_.byte)
        return last_.unit;
    Known from = last_;
    // Without a near last position, counting starts at the block holding the byte: byte 40000
    // starts from entry 2, at byte 32768.
    if (!from.valid || std::abs(byte - from.byte) > NearUnits) {
        const std::size_t block = std::size_t(byte / Block);
        countBlocksUpTo(block);
        from = {true, qint64(block) * Block, blockUnits_[block]};
    }
    const qint64 between =
        utf8::utf16Length(bytes_(std::min(byte, from.byte), std::max(byte, from.byte)));
    // Counting forward or backward is the same, since the units between two character boundaries
    // do not depend on the direction.
    const qint64 unit = byte >= from.byte ? from.unit + between : from.unit - between;
    // The start for the next near conversion.
    last_ = {true, byte, unit};
    return unit;
}

PositionIndex::Known PositionIndex::nearestStart(qint64 unit) {
    // The block starts inside the text, the one at byte 0 included.
    const std::size_t blocks = std::size_t(length_() / Block) + 1;
    // Blocks are counted only while the last known start is still at or below unit, so a unit
    // early in the text costs few counts.
    while (knownBlocks_ < blocks && blockUnits_[knownBlocks_ - 1] <= unit)
        countBlocksUpTo(knownBlocks_);
    const auto known = blockUnits_.begin() + qsizetype(knownBlocks_);
    // upper_bound finds the first start beyond unit; the one before it is the last at or below it,
    // and never less than entry 0, which is 0.
    const std::size_t block =
        std::size_t(std::upper_bound(blockUnits_.begin(), known, unit) - blockUnits_.begin() - 1);
    return {true, qint64(block) * Block, blockUnits_[block]};
}

qint64 PositionIndex::toByte(qint64& unit) {
    // length16 settles any pending insertion and sets end_, which the end case returns.
    const qint64 total = length16();
    // Written back so that the caller sees the position actually used.
    unit = std::clamp<qint64>(unit, 0, total);
    if (unit == total)
        return end_.byte;
    if (last_.valid && unit == last_.unit)
        return last_.byte;
    Known from = last_;
    if (!from.valid || std::abs(unit - from.unit) > NearUnits)
        from = nearestStart(unit);
    // unit may come back moved past a surrogate pair.
    const qint64 byte = unit >= from.unit ? walkForward(from, unit) : walkBack(from, unit);
    last_ = {true, byte, unit};
    return byte;
}

// From a known position, which may fall inside a character that is already
// counted, to the start of the character at `unit`.
qint64 PositionIndex::walkForward(Known from, qint64& unit) {
    // A code unit takes at most three bytes.
    const qint64 reach = std::min(end_.byte, from.byte + (unit - from.unit) * 3 + 3);
    // Only as many bytes as the unit gap can need are read, capped at the text's end.
    const QByteArrayView b = bytes_(from.byte, reach);
    const uchar* p = asBytes(b.data());
    const uchar* const end = p + b.size();
    qint64 u = from.unit;
    auto skipContinuation = [&] {
        while (p < end && utf8::isContinuation(*p))
            ++p;
    };
    // A start inside a character skips the rest of it, since from.unit already counts that
    // character.
    skipContinuation();
    // Eight bytes at a time while the word's units still fall short of unit; the word that would
    // reach it is walked one character at a time below.
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        const int units = utf8::utf16Units(word);
        if (u + units >= unit)
            break;
        u += units;
    }
    // A word may end inside a character whose lead byte it counted; that character's tail is
    // skipped.
    skipContinuation();
    while (u < unit && p < end) {
        const int n = utf8::sequenceLength(*p);
        // A four-byte sequence is a surrogate pair, two units, stepped over whole: walking from
        // unit 5 toward 6 over one gives 7.
        u += n == 4 ? 2 : 1;
        p += n;
    }
    unit = u;
    return from.byte + (p - asBytes(b.data()));
}

qint64 PositionIndex::walkBack(Known from, qint64& unit) {
    // Starts far enough back for three bytes per unit, never before byte 0.
    const qint64 start = std::max<qint64>(0, from.byte - (from.unit - unit) * 3 - 3);
    const QByteArrayView b = bytes_(start, from.byte);
    const uchar* const begin = asBytes(b.data());
    const uchar* p = begin + b.size();
    qint64 u = from.unit;
    // Each step backs over continuation bytes to the lead byte of the previous character.
    while (u > unit && p > begin) {
        do
            --p;
        while (p > begin && utf8::isContinuation(*p));
        // A lead byte of 0xF0 or above begins a four-byte sequence, two units.
        u -= *p >= 0xF0 ? 2 : 1;
    }
    // For example, walking from unit 8 back to 7 over a four-byte character leaves u at 6, so the
    // walk steps forward past the pair again, to 8.
    if (u < unit) { // inside a pair: the position after it
        p += 4;
        u += 2;
    }
    unit = u;
    return start + (p - begin);
}

} // namespace rilo
