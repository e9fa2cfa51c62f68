// Whole-file buffers straight from the system's virtual memory: a file can be
// gigabytes, which the heap should not have to find room for.
//
// The pages are written once here, before the read fills them. Every page
// faults once either way, but under Wine a fault taken inside the read costs
// about twice one taken by a plain write: a cached 1 GiB file is read into a
// fresh buffer in 0.95 s, into one written first in 0.55 s, both counted.
// On Windows the writes only move the same faults forward.
#include "platform/filebuffer.h"

#include "platform/exceptions.h"
#include "platform/win32/services/api.h"

namespace platform {
namespace {

BYTE g_emptyBuffer;  // an empty file's buffer: a valid address, never read

constexpr std::size_t kPageBytes = 4096;  // the page of x86-64 and ARM64 Windows

void FaultIn(BYTE* p, std::size_t nBytes) {
    for (std::size_t offset = 0; offset < nBytes; offset += kPageBytes) p[offset] = 0;
}

}  // namespace

BYTE* AllocFileBuffer(std::size_t nBytes) {
    if (nBytes == 0) return &g_emptyBuffer;
    void* p = windows::AllocatePages(nBytes);
    if (p == nullptr) throw CMemoryException();
    FaultIn(static_cast<BYTE*>(p), nBytes);
    return static_cast<BYTE*>(p);
}

void FreeFileBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept {
    if (pBuffer == nullptr || nBytes == 0) return;
    windows::FreePages(pBuffer);
}

}  // namespace platform
