// CFile's system calls on Linux.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/internal/os.h"

namespace platform::os {
namespace {

// Why a file that exists cannot be digested, from its type; none for a regular file.
int CauseForType(mode_t mode) {
    if (S_ISREG(mode)) return CFileException::none;
    return S_ISDIR(mode) ? CFileException::accessDenied : CFileException::generic;
}

// procfs does not know its files' sizes (most report 0, some a figure that
// reads need not match), so a digest of its regular files would be of nothing
// or of a guess: they are refused like a FIFO.
int CauseForFileSystem(const struct statfs& fs) {
    return fs.f_type == PROC_SUPER_MAGIC ? CFileException::generic : CFileException::none;
}

OpenedFile Refused(int cause) { return {CFile::hFileNull, -1, cause}; }
OpenedFile Failed(int osError) { return {CFile::hFileNull, osError, CFileException::none}; }

// fd itself if it is a regular file to read, else why not.
OpenedFile Checked(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return Failed(errno);
    if (const int cause = CauseForType(st.st_mode); cause != CFileException::none)
        return Refused(cause);
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0) return Failed(errno);
    if (const int cause = CauseForFileSystem(fs); cause != CFileException::none)
        return Refused(cause);
    // Reads of a regular file should wait for the data like any other read.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return Failed(errno);
    return {fd, -1, CFileException::none};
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
    ssize_t got;
    do {
        got = ::read(static_cast<int>(file), buffer, n);
    } while (got < 0 && errno == EINTR);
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
