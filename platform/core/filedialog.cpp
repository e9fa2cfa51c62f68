// CFileDialog: the desktop's Open (or Save) dialog, owned by the parent or the main window.
#include "platform/core/filedialog.h"

#include "platform/core/app.h"
#include "platform/core/codepage.h"
#include "platform/port.h"
#include "platform/core/dialog.h"
#include "platform/core/internal/window_handle.h"

// Only the open/save choice, the flags, the owner and the initial name are kept. The default
// extension and filter are dropped. The initial name seeds m_strPathName, so GetPathName still
// returns it after a cancelled run.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR, LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_dwFlags(dwFlags), m_pParentWnd(pParentWnd),
      m_strPathName(lpszFileName) {}

int CFileDialog::DoModal() {
    // With no parent, the main window owns the dialog; if there is none either, the request
    // carries a null owner.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    // Of m_dwFlags, only OFN_HIDEREADONLY and OFN_OVERWRITEPROMPT reach the port; any other bit
    // has no effect.
    const platform::FileDialogRequest request{owner ? owner->m_hWnd : nullptr, m_bOpenFileDialog != FALSE,
                                              (m_dwFlags & OFN_HIDEREADONLY) != 0,
                                              (m_dwFlags & OFN_OVERWRITEPROMPT) != 0};
    const std::optional<std::string> chosen = platform::ThePort().ChooseFile(request);
    if (!chosen) return IDCANCEL;
    // The port's UTF-8 path becomes the narrow code page, and only a chosen file replaces the
    // stored path.
    m_strPathName = CString(platform::Utf8ToNarrow(*chosen));
    return IDOK;
}
