// Buffers come from anonymous mappings, not the heap: a whole file can be
// gigabytes, and the cost worth attacking is the page faults of the one big
// read into fresh memory (10 to 30 us each on a virtual machine). Large
// buffers are therefore 2 MiB-aligned and ask for transparent huge pages,
// which cut the faults 512-fold (1 GiB read: 3 to 4 s with 4 KiB pages, 0.3
// to 0.5 s with huge pages).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/internal/os.h"

namespace platform::os {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

std::size_t MappedSize(std::size_t nBytes) {
    return RoundUp(nBytes, nBytes >= kHugePage ? kHugePage : static_cast<std::size_t>(::getpagesize()));
}

// A fresh mapping of MappedSize(nBytes), or nullptr.
BYTE* Map(std::size_t nBytes) {
    const std::size_t size = MappedSize(nBytes);
    if (nBytes < kHugePage) {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? nullptr : static_cast<BYTE*>(p);
    }
    // Over-map by one huge page, then trim to a 2 MiB-aligned range.
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = RoundUp(start, kHugePage);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t tail = aligned + size;
    if (const std::uintptr_t end = start + size + kHugePage; end > tail)
        ::munmap(reinterpret_cast<void*>(tail), end - tail);
    auto* p = reinterpret_cast<BYTE*>(aligned);
    ::madvise(p, size, MADV_HUGEPAGE);  // a hint: without it the buffer still works
    return p;
}

}  // namespace

BYTE* AllocateBuffer(std::size_t nBytes) {
    BYTE* p = Map(nBytes);
    if (p) Poison(p + nBytes, MappedSize(nBytes) - nBytes);
    return p;
}

void FreeBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept {
    Unpoison(pBuffer, MappedSize(nBytes));
    ::munmap(pBuffer, MappedSize(nBytes));
}

}  // namespace platform::os
