// CFile's rules, the same on every system, over the system's calls of
// platform/core/internal/os.h.
#include "platform/core/file.h"

#include <cstdint>

#include "platform/core/codepage.h"
#include "platform/core/internal/os.h"

namespace os = platform::os;

namespace {

// Fills *pError (if given) with the cause, the system's error and the file's
// name, and returns FALSE for Open to return.
BOOL OpenFailed(CFileException* pError, int cause, LONG osError, LPCTSTR lpszFileName) {
    if (pError) {
        pError->m_cause = cause;
        pError->m_lOsError = osError;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

}  // namespace

CFile::~CFile() {
    LONG ignored;
    if (m_hFile != hFileNull) os::CloseFile(m_hFile, &ignored);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT, CFileException* pError) {
    const auto name = platform::NarrowToFileName(lpszFileName ? lpszFileName : "");
    if (!name)
        return OpenFailed(pError, CFileException::badPath, os::UnspellableNameError(),
                          lpszFileName);
    const os::OpenedFile opened = os::OpenForReading(*name);
    if (opened.handle == hFileNull) {
        const int cause = opened.refusal != CFileException::none
                              ? opened.refusal
                              : CFileException::OsErrorToException(opened.osError);
        return OpenFailed(pError, cause, opened.osError, lpszFileName);
    }
    // A file already open gives way only to one that opened.
    LONG ignored;
    if (m_hFile != hFileNull) os::CloseFile(m_hFile, &ignored);
    m_hFile = opened.handle;
    return TRUE;
}

DWORD CFile::GetLength() const {
    std::uint64_t size = 0;
    LONG osError = 0;
    if (!os::FileSize(m_hFile, &size, &osError)) CFileException::ThrowOsError(osError);
    if (size > UINT32_MAX) throw CFileException(CFileException::badSeek, os::OverflowError());
    return static_cast<DWORD>(size);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    // One system read may deliver less than asked (on Linux at most about
    // 2 GiB): loop until the request is complete or the file ends.
    auto* out = static_cast<char*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount) {
        std::uint32_t n = 0;
        LONG osError = 0;
        if (!os::ReadSome(m_hFile, out + nDone, nCount - nDone, &n, &osError))
            throw CFileException(os::ReadFailureCause(osError), osError);
        if (n == 0) break;
        nDone += n;
    }
    return nDone;
}

void CFile::Close() {
    if (m_hFile == hFileNull) return;
    const std::intptr_t file = m_hFile;
    // Closed even if the system says otherwise: retrying could close another file.
    m_hFile = hFileNull;
    LONG osError = 0;
    if (!os::CloseFile(file, &osError)) CFileException::ThrowOsError(osError);
}
