#pragma once

#include <QByteArray>
#include <cstddef>

namespace rilo::memory {

// Blocks of a document's size are touched page by page when they are first
// written; with the kernel's small pages that is one fault for every 4 KB,
// which costs more than the work on the text. Advised blocks are backed by
// huge pages where the kernel can.

// Blocks from this size on are worth advising.
constexpr std::size_t LargeBlock = std::size_t(8) << 20;

// Advises the whole huge pages inside [p, p + n) when n is large; call it
// before the block is first written.
void adviseLargeBlock(void* p, std::size_t n);

// A byte array of n bytes, not yet written, advised when large.
QByteArray freshBytes(qsizetype n);

} // namespace rilo::memory
