// Inside the layer's files: how CFile::Open reports a failure.
#pragma once

#include "platform/exceptions.h"

namespace platform {

// Fills *pError (if given) with the cause, the system's error and the file's
// name, and returns FALSE for Open to return.
inline BOOL OpenFailed(CFileException* pError, int cause, LONG osError, LPCTSTR lpszFileName) {
    if (pError) {
        pError->m_cause = cause;
        pError->m_lOsError = osError;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

}  // namespace platform
