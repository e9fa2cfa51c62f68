// CFile's system calls on Windows: others may read and write the file while
// it is open, but not delete it; a range another program has locked fails the
// read with lockViolation, which the framework reports.
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/internal/os.h"
#include "platform/os/windows/api.h"

namespace platform::os {
namespace api = windows;

OpenedFile OpenForReading(const std::string& fileName) {
    api::ErrorCode error = 0;
    const api::Handle file = api::OpenForReading(api::LongPath(api::Utf8ToWide(fileName)), &error);
    if (file == api::kNoHandle)
        return {CFile::hFileNull, static_cast<LONG>(error), CFileException::none};
    // Only files on a disk: a device or a pipe could hold the window.
    if (!api::IsDiskFile(file)) {
        api::CloseFile(file, &error);
        return {CFile::hFileNull, -1, CFileException::generic};
    }
    return {file, -1, CFileException::none};
}

bool FileSize(std::intptr_t file, std::uint64_t* size, LONG* osError) {
    api::ErrorCode error = 0;
    const bool ok = api::FileSize(file, size, &error);
    *osError = static_cast<LONG>(error);
    return ok;
}

bool ReadSome(std::intptr_t file, void* buffer, std::uint32_t n, std::uint32_t* done,
              LONG* osError) {
    api::ErrorCode error = 0;
    const bool ok = api::ReadFileSome(file, buffer, n, done, &error);
    *osError = static_cast<LONG>(error);
    return ok;
}

bool CloseFile(std::intptr_t file, LONG* osError) {
    api::ErrorCode error = 0;
    const bool ok = api::CloseFile(file, &error);
    *osError = static_cast<LONG>(error);
    return ok;
}

int ReadFailureCause(LONG osError) { return CFileException::OsErrorToException(osError); }

LONG UnspellableNameError() { return static_cast<LONG>(api::ErrorNoUnicodeTranslation()); }
LONG OverflowError() { return static_cast<LONG>(api::ErrorArithmeticOverflow()); }

}  // namespace platform::os
