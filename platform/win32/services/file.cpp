// CFile on the Win32 API: others may read and write the file while it is
// open, but not delete it; a range another program has locked fails the read
// with lockViolation, which the framework reports.
#include "platform/file.h"

#include "platform/codepage.h"
#include "platform/file_failure.h"
#include "platform/win32/services/api.h"

using platform::windows::ErrorCode;

CFile::~CFile() {
    ErrorCode ignored;
    if (m_hFile != hFileNull) platform::windows::CloseFile(m_hFile, &ignored);
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT, CFileException* pError) {
    const auto name = platform::NarrowToFileName(lpszFileName ? lpszFileName : "");
    if (!name) {
        const auto error = static_cast<LONG>(platform::windows::ErrorNoUnicodeTranslation());
        return platform::OpenFailed(pError, CFileException::badPath, error, lpszFileName);
    }
    ErrorCode error = 0;
    const platform::windows::Handle file =
        platform::windows::OpenForReading(platform::windows::LongPath(platform::windows::Utf8ToWide(*name)), &error);
    if (file == platform::windows::kNoHandle)
        return platform::OpenFailed(pError, CFileException::OsErrorToException(static_cast<LONG>(error)), static_cast<LONG>(error),
                    lpszFileName);
    // Only files on a disk: a device or a pipe could hold the window.
    if (!platform::windows::IsDiskFile(file)) {
        platform::windows::CloseFile(file, &error);
        return platform::OpenFailed(pError, CFileException::generic, -1, lpszFileName);
    }
    if (m_hFile != hFileNull) platform::windows::CloseFile(m_hFile, &error);
    m_hFile = file;
    return TRUE;
}

DWORD CFile::GetLength() const {
    std::uint64_t size = 0;
    ErrorCode error = 0;
    if (!platform::windows::FileSize(m_hFile, &size, &error)) CFileException::ThrowOsError(static_cast<LONG>(error));
    if (size > 0xFFFFFFFFu)
        throw CFileException(CFileException::badSeek, static_cast<LONG>(platform::windows::ErrorArithmeticOverflow()));
    return static_cast<DWORD>(size);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    auto* out = static_cast<char*>(lpBuf);
    UINT nDone = 0;
    while (nDone < nCount) {
        std::uint32_t n = 0;
        ErrorCode error = 0;
        if (!platform::windows::ReadFileSome(m_hFile, out + nDone, nCount - nDone, &n, &error))
            CFileException::ThrowOsError(static_cast<LONG>(error));
        if (n == 0) break;
        nDone += n;
    }
    return nDone;
}

void CFile::Close() {
    if (m_hFile == hFileNull) return;
    const platform::windows::Handle file = m_hFile;
    m_hFile = hFileNull;  // closed even if the system says otherwise: retrying could close another handle
    ErrorCode error = 0;
    if (!platform::windows::CloseFile(file, &error)) CFileException::ThrowOsError(static_cast<LONG>(error));
}
