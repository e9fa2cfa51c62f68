// CFile's system calls on Linux.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/internal/os.h"

namespace platform::os {
namespace {

// Why a file that exists cannot be digested, from its type; none for a regular file.
int CauseForType(mode_t mode) {
    if (S_ISREG(mode)) return CFileException::none;
    return S_ISDIR(mode) ? CFileException::accessDenied : CFileException::generic;
}

OpenedFile Refused(int cause) { return {CFile::hFileNull, -1, cause}; }
OpenedFile Failed(int osError) { return {CFile::hFileNull, osError, CFileException::none}; }

#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x4000U  // Linux 6.8: a mount's id, never reused while the system runs
#endif

// The last mount whose file system was found not to be procfs. A drop's files
// mostly share one mount, so its file system is asked for once, not per file.
std::atomic<std::uint64_t> g_mountKnownNotProc = 0;

// procfs does not know its files' sizes (most report 0, some a figure that
// reads need not match), so a digest of its regular files would be of nothing
// or of a guess: they are refused like a FIFO.
int CauseForFileSystem(int fd, const struct statx& st, int* osError) {
    const bool uniqueMount = (st.stx_mask & STATX_MNT_ID_UNIQUE) != 0;
    if (uniqueMount && st.stx_mnt_id == g_mountKnownNotProc.load(std::memory_order_relaxed)) return CFileException::none;
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0) {
        *osError = errno;
        return CFileException::none;
    }
    if (fs.f_type == PROC_SUPER_MAGIC) return CFileException::generic;
    if (uniqueMount) g_mountKnownNotProc.store(st.stx_mnt_id, std::memory_order_relaxed);
    return CFileException::none;
}

// fd itself if it is a regular file to read, else why not. It stays
// non-blocking: that only matters to a read that would wait (see ReadSome).
OpenedFile Checked(int fd) {
    struct statx st;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_MNT_ID_UNIQUE, &st) != 0) return Failed(errno);
    if (const int cause = CauseForType(st.stx_mode); cause != CFileException::none) return Refused(cause);
    int osError = 0;
    const int cause = CauseForFileSystem(fd, st, &osError);
    if (osError != 0) return Failed(osError);
    if (cause != CFileException::none) return Refused(cause);
    return {fd, -1, CFileException::none};
}

// Reads of a regular file wait for the data like any other read.
bool MakeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

OpenedFile OpenForReading(const std::string& fileName) {
    // Decide by type before opening where possible: opening a device can have
    // effects of its own (a tape rewinds, a watchdog arms).
    struct stat st;
    if (::stat(fileName.c_str(), &st) == 0 && CauseForType(st.st_mode) != CFileException::none)
        return Refused(CauseForType(st.st_mode));

    // Non-blocking, so that a FIFO or device that appeared since cannot hang
    // the window; the type is checked again on what was opened.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return Failed(errno);
    const OpenedFile opened = Checked(fd);
    if (opened.handle != fd) ::close(fd);
    return opened;
}

bool FileSize(std::intptr_t file, std::uint64_t* size, LONG* osError) {
    struct stat st;
    if (::fstat(static_cast<int>(file), &st) != 0) {
        *osError = errno;
        return false;
    }
    *size = static_cast<std::uint64_t>(st.st_size);
    return true;
}

bool ReadSome(std::intptr_t file, void* buffer, std::uint32_t n, std::uint32_t* done,
              LONG* osError) {
    const int fd = static_cast<int>(file);
    ssize_t got;
    for (bool madeBlocking = false;;) {
        got = ::read(fd, buffer, n);
        if (got >= 0) break;
        if (errno == EINTR) continue;
        // The file was opened non-blocking; on a file system where that makes
        // a read of a regular file give up, it blocks from then on.
        if (errno != EAGAIN || madeBlocking || !MakeBlocking(fd)) break;
        madeBlocking = true;
    }
    if (got < 0) {
        *osError = errno;
        return false;
    }
    *done = static_cast<std::uint32_t>(got);
    return true;
}

bool CloseFile(std::intptr_t file, LONG* osError) {
    if (::close(static_cast<int>(file)) == 0) return true;
    *osError = errno;
    return false;
}

int ReadFailureCause(LONG osError) {
    return osError == EIO ? CFileException::hardIO : CFileException::generic;
}

LONG UnspellableNameError() { return EILSEQ; }
LONG OverflowError() { return EOVERFLOW; }

}  // namespace platform::os
