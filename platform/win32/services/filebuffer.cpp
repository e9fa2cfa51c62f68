// Whole-file buffers straight from the system's virtual memory: a file can be
// gigabytes, which the heap should not have to find room for.
#include "platform/filebuffer.h"

#include "platform/exceptions.h"
#include "platform/win32/services/api.h"

namespace platform {
namespace {

BYTE g_emptyBuffer;  // an empty file's buffer: a valid address, never read

}  // namespace

BYTE* AllocFileBuffer(std::size_t nBytes) {
    if (nBytes == 0) return &g_emptyBuffer;
    void* p = windows::AllocatePages(nBytes);
    if (p == nullptr) throw CMemoryException();
    return static_cast<BYTE*>(p);
}

void FreeFileBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept {
    if (pBuffer == nullptr || nBytes == 0) return;
    windows::FreePages(pBuffer);
}

}  // namespace platform
