// CFile on the Win32 API: others may read and write the file while it is
// open, but not delete it; a range another program has locked fails the read
// with lockViolation, which the framework reports.
#include "platform/file.h"

#include "platform/codepage.h"
#include "platform/win32/api.h"

namespace {

using platform::win32::ErrorCode;

BOOL Fail(CFileException* pError, int cause, LONG osError, LPCTSTR lpszFileName) {
    if (pError) {
        pError->m_cause = cause;
        pError->m_lOsError = osError;
        pError->m_strFileName = lpszFileName;
    }
    return FALSE;
}

}  // namespace

CFile::~CFile() {
    ErrorCode ignored;
    if (m_hFile != hFileNull) platform::win32::CloseFile(m_hFile, &ignored);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT, CFileException* pError) {
    const auto name = platform::NarrowToFileName(lpszFileName ? lpszFileName : "");
    if (!name) {
        const auto error = static_cast<LONG>(platform::win32::ErrorNoUnicodeTranslation());
        return Fail(pError, CFileException::badPath, error, lpszFileName);
    }
    ErrorCode error = 0;
    const platform::win32::Handle file =
        platform::win32::OpenForReading(platform::win32::LongPath(platform::win32::Utf8ToWide(*name)), &error);
    if (file == platform::win32::kNoHandle)
        return Fail(pError, CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error),
                    lpszFileName);
    // Only files on a disk: a device or a pipe could hold the window.
    if (!platform::win32::IsDiskFile(file)) {
        platform::win32::CloseFile(file, &error);
        return Fail(pError, CFileException::generic, -1, lpszFileName);
    }
    if (m_hFile != hFileNull) platform::win32::CloseFile(m_hFile, &error);
    m_hFile = file;
    return TRUE;
}

DWORD CFile::GetLength() const {
    std::uint64_t size = 0;
    ErrorCode error = 0;
    if (!platform::win32::FileSize(m_hFile, &size, &error)) CFileException::ThrowOsError(static_cast<LONG>(error));
    if (size > 0xFFFFFFFFu)
        throw CFileException(CFileException::badSeek, static_cast<LONG>(platform::win32::ErrorArithmeticOverflow()));
    return static_cast<DWORD>(size);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    auto* out = static_cast<char*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount) {
        std::uint32_t n = 0;
        ErrorCode error = 0;
        if (!platform::win32::ReadFileSome(m_hFile, out + nDone, nCount - nDone, &n, &error))
            CFileException::ThrowOsError(static_cast<LONG>(error));
        if (n == 0) break;
        nDone += n;
    }
    return nDone;
}

void CFile::Close() {
    if (m_hFile == hFileNull) return;
    const platform::win32::Handle file = m_hFile;
    m_hFile = hFileNull;  // closed even if the system says otherwise: retrying could close another handle
    ErrorCode error = 0;
    if (!platform::win32::CloseFile(file, &error)) CFileException::ThrowOsError(static_cast<LONG>(error));
}
