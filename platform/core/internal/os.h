// Inside the layer: the few operating-system calls that the core's CFile,
// whole-file buffers and instance counter are written over. os/linux/ defines
// them on Linux, os/windows/ on Windows; the rules stay in the core.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/types.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace platform::os {

// Files. A handle is CFile's m_hFile; CFile::hFileNull is none.

// What an open gave: a handle, or none for a system error (osError) or for a
// file of a kind CFile does not read (refusal, a CFileException cause).
struct OpenedFile {
    std::intptr_t handle;
    LONG osError;
    int refusal;
};
// Opens an existing file (name in the file system's encoding, UTF-8) for
// reading; never creates, truncates or blocks. Applies the system's checks
// of what CFile reads (see CFile::Open).
OpenedFile OpenForReading(const std::string& fileName);
bool FileSize(std::intptr_t file, std::uint64_t* size, LONG* osError);
// Reads at most n bytes; *done is 0 only at the end of the file.
bool ReadSome(std::intptr_t file, void* buffer, std::uint32_t n, std::uint32_t* done,
              LONG* osError);
bool CloseFile(std::intptr_t file, LONG* osError);
// The cause a failed read is reported with.
int ReadFailureCause(LONG osError);
// The system's errors for a name the file system cannot spell and for a
// length past 32 bits.
LONG UnspellableNameError();
LONG OverflowError();

// Whole-file buffers: fresh memory of at least nBytes, nullptr when there is
// none; FreeBuffer takes the same size back.
BYTE* AllocateBuffer(std::size_t nBytes);
void FreeBuffer(BYTE* pBuffer, std::size_t nBytes) noexcept;

// Under AddressSanitizer only the requested bytes of a buffer are usable: the
// rest is poisoned, so a read past a buffer is reported, also inside a block
// that is reused.
inline void Poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
inline void Unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

// The instance counter. A region of its own whose first word, zero, is the
// counter until it is shared; nullptr if there is none.
LONG* ReserveCounterRegion();
// Puts the word shared by this user's processes of this executable in place of
// the region's first word, zeroed if no other such process lives. Returns an
// empty text, or on failure (the region left as it was) what failed, as this
// system's programs say it on stderr.
std::string ShareCounterWord(LONG* region);

}  // namespace platform::os
