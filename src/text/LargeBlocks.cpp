/*
 * Asks Linux to back blocks of at least LargeBlock bytes with huge pages; on other systems, or
 * without MADV_HUGEPAGE, adviseLargeBlock does nothing, and freshBytes applies it to each new
 * uninitialized array.
 */
#include "text/LargeBlocks.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace rilo::memory {

void adviseLargeBlock([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (n < LargeBlock)
        return;
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    // Only whole huge pages inside the block are advised: p = 1 MB, n = 8 MB gives begin 2 MB and
    // end 8 MB.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(Huge - 1);
    // Only advice: where the kernel declines, the block stays as it is.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

QByteArray freshBytes(qsizetype n) {
    QByteArray bytes(n, Qt::Uninitialized);
    adviseLargeBlock(bytes.data(), std::size_t(n));
    return bytes;
}

} // namespace rilo::memory
