// Whole-file buffers straight from the system's virtual memory: a file can be
// gigabytes, which the heap should not have to find room for. The commit is
// what decides whether a file can be held; its pages cost nothing until
// touched, and the program reads a file through the first slice of its
// buffer only.
#include "platform/core/internal/os.h"
#include "platform/os/windows/api.h"

namespace platform::os {

BYTE* AllocateBuffer(std::size_t nBytes) { return static_cast<BYTE*>(windows::AllocatePages(nBytes)); }

void FreeBuffer(BYTE* pBuffer, std::size_t) noexcept { windows::FreePages(pBuffer); }

}  // namespace platform::os
