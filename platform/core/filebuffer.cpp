// Whole-file buffers: the system's fresh memory for each file, except that
// files up to 4 MiB share one kept block, taken from the system on first use
// and kept, its pages in place, for the process's life. So a drop of many
// small files costs no allocation and no page faults per file (Linux: a
// 64 KiB file 450 us fresh, 13 us kept; under Wine the allocation and release
// alone cost about 27 us a file).
#include "platform/core/filebuffer.h"

#include <atomic>

#include "platform/core/exceptions.h"
#include "platform/core/internal/os.h"

namespace platform {
namespace {

BYTE g_emptyBuffer;  // the buffer of an empty file: a valid address, never read or written

constexpr std::size_t kKeptBlockSize = std::size_t{4} << 20;
std::atomic<BYTE*> g_keptBlock = nullptr;
std::atomic_flag g_keptBlockInUse;

// The kept block for nBytes, if it fits and is free.
BYTE* TakeKeptBlock(std::size_t nBytes) {
    if (nBytes > kKeptBlockSize || g_keptBlockInUse.test_and_set()) return nullptr;
    BYTE* block = g_keptBlock.load();
    if (!block) {
        block = os::AllocateBuffer(kKeptBlockSize);
        if (!block) {
            g_keptBlockInUse.clear();
            return nullptr;
        }
        os::Poison(block, kKeptBlockSize);
        g_keptBlock.store(block);
    }
    os::Unpoison(block, nBytes);
    return block;
}

}  // namespace

BYTE* AllocFileBuffer(std::size_t nBytes) {
    if (nBytes == 0) return &g_emptyBuffer;
    if (BYTE* p = TakeKeptBlock(nBytes)) return p;
    BYTE* p = os::AllocateBuffer(nBytes);
    if (!p) throw CMemoryException();
    return p;
}

void FreeFileBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept {
    if (!pBuffer || nBytes == 0) return;
    if (pBuffer == g_keptBlock.load()) {
        os::Poison(pBuffer, kKeptBlockSize);
        g_keptBlockInUse.clear();
        return;
    }
    os::FreeBuffer(pBuffer, nBytes);
}

}  // namespace platform
