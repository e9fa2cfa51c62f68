// CFile: a file opened for reading. Others may read and write it while it is
// open (on Linux, which has no share modes, also delete it).
#pragma once

#include <cstdint>

#include "platform/core/exceptions.h"
#include "platform/core/types.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        shareDenyNone = 0x0040,
    };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes the file if it is still open, silently.
    virtual ~CFile();

    // Opens an existing regular file for reading; never creates, truncates or
    // blocks. On failure returns FALSE and fills *pError (if given): a folder
    // is accessDenied; any other file that is not regular, or a file of a
    // file system that does not know its files' sizes (procfs), generic; the
    // rest by the system's error.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // The length as a 32-bit count; a file of 4 GiB or more throws badSeek.
    virtual DWORD GetLength() const;

    // Reads nCount bytes, fewer only where the file ends; however many system
    // calls that takes. A count of 0 returns 0 without asking the system.
    virtual UINT Read(void* lpBuf, UINT nCount);

    // Closes the file; throws CFileException if the system reports an error.
    // The file counts as closed either way.
    virtual void Close();

    // The system's handle: a file descriptor, or a Windows file handle (whose
    // invalid value is also -1).
    static constexpr std::intptr_t hFileNull = -1;
    std::intptr_t m_hFile = hFileNull;
};
