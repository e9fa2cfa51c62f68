// Whole-file buffers straight from the system's virtual memory: a file can be
// gigabytes, which the heap should not have to find room for.
//
// The pages are written once here, before the read fills them. Every page
// faults once either way, but under Wine a fault taken inside the read costs
// about twice one taken by a plain write: a cached 1 GiB file is read into a
// fresh buffer in 0.95 s, into one written first in 0.55 s, both counted.
// On Windows the writes only move the same faults forward.
#include "platform/internal/os.h"
#include "platform/win32/services/api.h"

namespace platform::os {
namespace {

constexpr std::size_t kPageBytes = 4096;  // the page of x86-64 and ARM64 Windows

}  // namespace

BYTE* AllocateBuffer(std::size_t nBytes) {
    auto* p = static_cast<BYTE*>(win32::services::AllocatePages(nBytes));
    if (p)
        for (std::size_t offset = 0; offset < nBytes; offset += kPageBytes) p[offset] = 0;
    return p;
}

void FreeBuffer(BYTE* pBuffer, std::size_t) noexcept { win32::services::FreePages(pBuffer); }

}  // namespace platform::os
