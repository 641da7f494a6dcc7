// The program's allocation of C++ objects: as the standard library's, but a
// large block (the editing box's buffer, its undo record, its line index) is
// advised to be backed by huge pages before it is first written.

#include "text/LargeBlocks.h"

#include <cstdlib>
#include <new>

namespace {

void* allocate(std::size_t n) {
    if (n == 0)
        n = 1;
    while (true) {
        if (void* p = std::malloc(n)) {
            rilo::memory::adviseLargeBlock(p, n);
            return p;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

} // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
