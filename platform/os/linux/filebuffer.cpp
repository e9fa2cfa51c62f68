// Buffers come from anonymous mappings, not the heap: a whole file can be
// gigabytes, and a mapping's untouched pages cost neither memory nor page
// faults. The program reads a file through the first slice of its buffer
// only, so the rest of it is never touched.
#include <sys/mman.h>
#include <unistd.h>

#include "platform/core/internal/os.h"

namespace platform::os {
namespace {

std::size_t MappedSize(std::size_t nBytes) {
    const auto page = static_cast<std::size_t>(::getpagesize());
    return (nBytes + page - 1) / page * page;
}

}  // namespace

BYTE* AllocateBuffer(std::size_t nBytes) {
    void* p = ::mmap(nullptr, MappedSize(nBytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    Poison(static_cast<BYTE*>(p) + nBytes, MappedSize(nBytes) - nBytes);
    return static_cast<BYTE*>(p);
}

// Only the tail was poisoned: clearing the whole buffer's shadow would touch
// an eighth of its size in shadow pages.
void FreeBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept {
    Unpoison(pBuffer + nBytes, MappedSize(nBytes) - nBytes);
    ::munmap(pBuffer, MappedSize(nBytes));
}

}  // namespace platform::os
