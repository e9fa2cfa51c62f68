/*
 * Turns a caught exception into the text of its report box, loading each message as a string
 * resource by id.
 */
#include "platform/core/exceptions.h"

namespace {

constexpr UINT kFileCauseBase = 61856;  // message id = base + cause
constexpr UINT kUnnamedFile = 61446;
constexpr UINT kOutOfMemory = 61475;

}  // namespace

// OsErrorToException is the system's own table: os/linux/ or os/windows/.
void CFileException::ThrowOsError(LONG lOsError) {
    // The system's error is kept beside its cause, and the file name stays empty.
    throw CFileException(OsErrorToException(lOsError), lOsError);
}

namespace platform {

CString ExceptionText(const CException& e) {
    CString text;
    if (const auto* fileError = dynamic_cast<const CFileException*>(&e)) {
        const int cause = fileError->m_cause;
        // A cause of none, or one outside the enum's range, falls back to the generic message:
        // cause 2 loads 61858, while 0 or 99 loads 61857.
        const bool known = cause > CFileException::none && cause <= CFileException::endOfFile;
        text.LoadString(kFileCauseBase + static_cast<UINT>(known ? cause : CFileException::generic));
        CString name = fileError->m_strFileName;
        if (name.IsEmpty()) name.LoadString(kUnnamedFile);
        text.Replace("%1", name);
    } else if (dynamic_cast<const CMemoryException*>(&e)) {
        text.LoadString(kOutOfMemory);
    }
    return text;
}

}  // namespace platform
