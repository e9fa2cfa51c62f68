// Buffers come from anonymous mappings, not the heap: a whole file can be
// gigabytes, and the cost worth attacking is the page faults of the one big
// read into fresh memory (10 to 30 us each on a virtual machine). Large
// buffers are therefore 2 MiB-aligned and ask for transparent huge pages,
// which cut the faults 512-fold (1 GiB read: 3 to 4 s with 4 KiB pages, 0.3
// to 0.5 s with huge pages); small files share one kept block, whose pages stay
// mapped from one file to the next (a 64 KiB file: 450 us fresh, 13 us kept).
#include "platform/filebuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "platform/exceptions.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {
namespace {

// Under AddressSanitizer only the requested bytes are usable: the rest of a
// mapping is poisoned, so a read past the buffer is reported, also inside
// the kept block.
void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kKeptBlockSize = 2 * kHugePage;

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

BYTE g_emptyBuffer;  // the buffer of an empty file: never read or written
std::atomic<BYTE*> g_keptBlock = nullptr;  // mapped on first use, kept for the process's life
std::atomic_flag g_keptBlockInUse;

// The kept block for nBytes, if it fits and is free.
BYTE* TakeKeptBlock(std::size_t nBytes) {
    if (nBytes > kKeptBlockSize || g_keptBlockInUse.test_and_set()) return nullptr;
    BYTE* block = g_keptBlock.load();
    if (!block) {
        block = Map(kKeptBlockSize);
        if (!block) {
            g_keptBlockInUse.clear();
            return nullptr;
        }
        Poison(block, kKeptBlockSize);
        g_keptBlock.store(block);
    }
    Unpoison(block, nBytes);
    return block;
}

}  // namespace

BYTE* AllocFileBuffer(std::size_t nBytes) {
    if (nBytes == 0) return &g_emptyBuffer;
    if (BYTE* p = TakeKeptBlock(nBytes)) return p;
    BYTE* p = Map(nBytes);
    if (!p) throw CMemoryException();
    Poison(p + nBytes, MappedSize(nBytes) - nBytes);
    return p;
}

void FreeFileBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept {
    if (!pBuffer || nBytes == 0) return;
    if (pBuffer == g_keptBlock.load()) {
        Poison(pBuffer, kKeptBlockSize);
        g_keptBlockInUse.clear();
        return;
    }
    Unpoison(pBuffer, MappedSize(nBytes));
    ::munmap(pBuffer, MappedSize(nBytes));
}

}  // namespace platform
