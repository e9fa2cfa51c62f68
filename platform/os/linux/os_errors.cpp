// The system's error numbers (errno) as the framework's file-error causes.
#include <cerrno>

#include "platform/core/exceptions.h"

// Several errno values share one cause (ENOTDIR, ENAMETOOLONG, ELOOP and EINVAL are all a bad
// path), and any number not listed, zero included, falls to generic.
int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
        case ENOENT:
            return fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL:
            return badPath;
        case EACCES:
        case EPERM:
            return accessDenied;
        case EMFILE:
        case ENFILE:
            return tooManyOpenFiles;
        case EBUSY:
        case ETXTBSY:
            return sharingViolation;
        case ENOSPC:
            return diskFull;
        case EIO:
            return hardIO;
        default:
            return generic;
    }
}
