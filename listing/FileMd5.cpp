// The cell of a listing row: the digest of a file's whole contents, or a fixed
// text when the file cannot be opened.
#include "digest/md5hex.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/filebuffer.h"
#include "shell/Md5Dlg.h"

namespace {

const char kFolderCell[] = "文件夹\t\t\t\t";
const char kUnreadableCell[] = "读取文件错误\t\t\t";

// The part of the buffer the file passes through. Small enough to stay in
// the processor's cache between the read and the digest; every page of the
// buffer beyond it is never touched, so it costs no page fault and no memory.
const UINT kSliceBytes = 256 * 1024;

}  // namespace

// The buffer is still asked for at the file's whole length: a file the system
// cannot hold gets the memory exception, as it always did. Failures after the
// open are thrown to the caller; the buffer and the file are given back on that
// way out too. A file that shrinks while it is read is digested to its new end,
// one that grows to the length taken.
CString CMd5Dlg::GetFileMd5(CString& strPath) {
    CFileException fileError;
    CFile file;

    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone, &fileError)) {
        // A folder, or a file the user may not read, is refused as access denied.
        return fileError.m_cause == CFileException::accessDenied ? kFolderCell : kUnreadableCell;
    }

    const DWORD dwLength = file.GetLength();
    platform::FileBuffer buffer(dwLength);

    MD5_CTX context;
    MD5Init(&context);
    for (DWORD dwDone = 0; dwDone < dwLength;) {
        const UINT nWanted = dwLength - dwDone < kSliceBytes ? dwLength - dwDone : kSliceBytes;
        const UINT nRead = file.Read(buffer.Data(), nWanted);
        MD5Update(&context, buffer.Data(), nRead);
        dwDone += nRead;
        if (nRead < nWanted) break;  // the file ended early
    }
    char szDigest[33];
    MD5HexFinal(&context, szDigest);

    buffer.Free();
    file.Close();
    return CString(szDigest);
}
