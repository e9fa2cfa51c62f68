// Whole-file buffers straight from the system's virtual memory: a file can be
// gigabytes, which the heap should not have to find room for.
//
// The pages are written once here, before the read fills them. Every page
// faults once either way, but under Wine a fault taken inside the read costs
// about twice one taken by a plain write: a cached 1 GiB file is read into a
// fresh buffer in 0.95 s, into one written first in 0.55 s, both counted.
// On Windows the writes only move the same faults forward.
//
// Files up to 4 MiB share one kept block, allocated and written once, so a
// drop of many small files asks the system for no memory per file (under
// Wine VirtualAlloc and VirtualFree cost about 27 us a file).
#include "platform/filebuffer.h"

#include "platform/exceptions.h"
#include "platform/win32/services/api.h"

namespace platform {
namespace {

BYTE g_emptyBuffer;  // an empty file's buffer: a valid address, never read

constexpr std::size_t kPageBytes = 4096;  // the page of x86-64 and ARM64 Windows
constexpr std::size_t kKeptBlockSize = std::size_t{4} << 20;

BYTE* g_keptBlock = nullptr;  // allocated on first use, kept for the process's life
bool g_keptBlockInUse = false;  // buffers are taken on the window's thread only

void FaultIn(BYTE* p, std::size_t nBytes) {
    for (std::size_t offset = 0; offset < nBytes; offset += kPageBytes) p[offset] = 0;
}

}  // namespace

BYTE* AllocFileBuffer(std::size_t nBytes) {
    if (nBytes == 0) return &g_emptyBuffer;
    if (nBytes <= kKeptBlockSize && !g_keptBlockInUse) {
        if (g_keptBlock == nullptr) {
            g_keptBlock = static_cast<BYTE*>(windows::AllocatePages(kKeptBlockSize));
            if (g_keptBlock) FaultIn(g_keptBlock, kKeptBlockSize);
        }
        if (g_keptBlock) {
            g_keptBlockInUse = true;
            return g_keptBlock;
        }
    }
    void* p = windows::AllocatePages(nBytes);
    if (p == nullptr) throw CMemoryException();
    FaultIn(static_cast<BYTE*>(p), nBytes);
    return static_cast<BYTE*>(p);
}

void FreeFileBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept {
    if (pBuffer == nullptr || nBytes == 0) return;
    if (pBuffer == g_keptBlock) {
        g_keptBlockInUse = false;
        return;
    }
    windows::FreePages(pBuffer);
}

}  // namespace platform
