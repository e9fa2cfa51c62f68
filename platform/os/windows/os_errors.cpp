// The system's error codes as the framework's file-error causes.
#include "platform/core/exceptions.h"
#include "platform/os/windows/api.h"

// Turns a system error code into a framework file-error cause in two steps: ClassifyFileError
// first sorts the code into a FileError, then each FileError except other picks the cause of the
// same meaning.
int CFileException::OsErrorToException(LONG lOsError) {
    namespace api = platform::os::windows;
    using api::FileError;
    switch (api::ClassifyFileError(static_cast<api::ErrorCode>(lOsError))) {
        case FileError::notFound:
            return fileNotFound;
        case FileError::badPath:
            return badPath;
        case FileError::tooManyOpen:
            return tooManyOpenFiles;
        case FileError::accessDenied:
            return accessDenied;
        case FileError::invalidFile:
            return invalidFile;
        case FileError::removeCurrentDir:
            return removeCurrentDir;
        case FileError::badSeek:
            return badSeek;
        case FileError::hardIO:
            return hardIO;
        case FileError::sharingViolation:
            return sharingViolation;
        case FileError::lockViolation:
            return lockViolation;
        case FileError::diskFull:
            return diskFull;
        case FileError::endOfFile:
            return endOfFile;
        // other, and any value the switch does not name, leaves the switch and ends as generic
        // below.
        case FileError::other:
            break;
    }
    return generic;
}
