// CWnd: messages through the maps, default handling, window text and data
// exchange. The desktop window behind m_hWnd is the port's.
#include "platform/core/wnd.h"

#include <exception>
#include <new>
#include <string>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/codepage.h"
#include "platform/core/drop.h"
#include "platform/core/exceptions.h"
#include "platform/port.h"
#include "platform/core/internal/dialog_manager.h"
#include "platform/core/internal/dispatch.h"
#include "platform/core/internal/geometry.h"
#include "platform/core/internal/menu_private.h"
#include "platform/core/internal/natives.h"
#include "platform/core/internal/window_handle.h"

CWnd::~CWnd() = default;

// ---- Dispatch --------------------------------------------------------------
namespace {

LRESULT Report(CException& e, UINT message) {
    if (CWinApp* app = AfxGetApp()) return app->ProcessWndProcException(&e, message);
    return CWinApp::ReportException(&e);
}

}  // namespace

LRESULT AfxCallWndProc(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return pWnd->WindowProc(message, wParam, lParam);
    } catch (CException& e) {
        return Report(e, message);
    } catch (const std::bad_alloc&) {
        CMemoryException e;
        return Report(e, message);
    } catch (const std::exception&) {
        // Any other failure of the library is reported as the framework's
        // unknown error rather than left to end the process.
        CFileException e(CFileException::generic);
        return Report(e, message);
    }
}

namespace {

// The desktop's messages being handled now, innermost last.
struct DesktopMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool leftToDesktop;
};
std::vector<DesktopMessage>& DesktopMessages() {
    static std::vector<DesktopMessage> messages;
    return messages;
}

}  // namespace

// The desktop's way in: once the event is handled, the controls show what
// the handlers left in them.
platform::DispatchResult platform::Dispatch(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& messages = DesktopMessages();
    messages.push_back({hWnd, message, wParam, lParam, false});
    struct Pop {
        std::vector<DesktopMessage>& messages;
        ~Pop() { messages.pop_back(); }
    } pop{messages};
    const ShowTextsWhenDone show;
    return {Send(hWnd, message, wParam, lParam), messages.back().leftToDesktop};
}

LRESULT platform::Send(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return hWnd && hWnd->wnd ? AfxCallWndProc(hWnd->wnd, message, wParam, lParam) : 0;
}

bool platform::LeaveToDesktop(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto& messages = DesktopMessages();
    if (messages.empty()) return false;
    DesktopMessage& now = messages.back();
    if (now.hWnd != hWnd || now.message != message || now.wParam != wParam || now.lParam != lParam) return false;
    now.leftToDesktop = true;
    return true;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return AfxCallWndProc(this, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handlers may send messages of their own: keep the outer one for Default().
    const CurrentMessage outer = m_current;
    m_current = {message, wParam, lParam};
    struct Restore {
        CWnd* wnd;
        CurrentMessage saved;
        ~Restore() { wnd->m_current = saved; }
    } restore{this, outer};

    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), message, wParam);
    if (entry == nullptr) return FALSE;
    *pResult = entry->pfn(this, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::Default() { return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam); }

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnPaint() { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        if ((static_cast<UINT>(wParam) & 0xFFF0) == SC_CLOSE) return SendMessage(WM_CLOSE, 0, 0);
        // Move: the desktop's own when it chose it (it may be a drag of the
        // title bar), else the desktop's interactive move.
        if ((static_cast<UINT>(wParam) & 0xFFF0) == SC_MOVE && m_hWnd && m_hWnd->IsDialog() &&
            !platform::LeaveToDesktop(m_hWnd, message, wParam, lParam)) {
            platform::ThePort().BeginMove(m_hWnd);
            return 0;
        }
        break;
    case WM_SETICON:
    case WM_GETICON: {
        if (m_hWnd == nullptr) return 0;
        HICON& slot = m_hWnd->icons[wParam == ICON_BIG ? 1 : 0];
        const HICON previous = slot;
        if (message == WM_SETICON) {
            slot = reinterpret_cast<HICON>(lParam);
            // One picture serves for both sizes; the desktop scales it.
            platform::ThePort().SetIcon(m_hWnd, m_hWnd->icons[1] ? m_hWnd->icons[1] : m_hWnd->icons[0]);
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND:
        if (auto* dc = reinterpret_cast<HDC>(wParam); dc && dc->paint) dc->paint->EraseBackground();
        return 1;
    case WM_DROPFILES:
        DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    default:
        break;
    }
    // What no framework rule takes is the desktop's, when it sent it.
    if (m_hWnd) platform::LeaveToDesktop(m_hWnd, message, wParam, lParam);
    return 0;
}

// ---- Window state ----------------------------------------------------------
CWnd* CWnd::GetDlgItem(int nID) const {
    if (m_hWnd == nullptr || !m_hWnd->IsDialog()) return nullptr;
    for (HWND control : m_hWnd->controlHandles)
        if (control->id == nID) return control->wnd;
    return nullptr;
}

int CWnd::GetDlgCtrlID() const { return m_hWnd ? m_hWnd->id : 0; }

// ---- Window text -----------------------------------------------------------
namespace {

// Edits whose text changed since the desktop last showed it, in no order.
std::vector<HWND>& WaitingForText() {
    static std::vector<HWND> windows;
    return windows;
}

// The window's text no longer waits: it was set at once, or the window goes.
void StopWaiting(HWND hWnd) {
    if (!hWnd->textPending) return;
    hWnd->textPending = false;
    hWnd->pendingText.clear();
    std::erase(WaitingForText(), hWnd);
}

// Replacing an edit's text puts the caret and the view on its first line,
// and so does adding to it. When the new text only extends the one shown (same append lineage, and the
// old end is a line end, so no character straddles it), only the tail is
// added: an update then costs what was added, not the whole listing.
void ShowPendingText(HWND hWnd) {
    std::string text = std::move(hWnd->pendingText);
    hWnd->pendingText.clear();
    hWnd->textPending = false;
    hWnd->shownLineage = hWnd->pendingLineage;
    hWnd->shownLength = hWnd->pendingLength;
    platform::Port& port = platform::ThePort();
    if (hWnd->pendingReplaces) {
        port.SetText(hWnd, platform::NarrowToUtf8(text));
    } else {
        port.AppendText(hWnd, platform::NarrowToUtf8(text));
        port.CaretToStart(hWnd);
    }
}

}  // namespace

void platform::StopWaitingForText(HWND hWnd) { StopWaiting(hWnd); }

// One window at a time off the list: showing a text may send the dialog
// notifications whose handling flushes too.
void platform::FlushWindowTexts() {
    auto& waiting = WaitingForText();
    while (!waiting.empty()) {
        HWND hWnd = waiting.back();
        waiting.pop_back();
        ShowPendingText(hWnd);
    }
}

// The port's calls that run the desktop's events: every waiting text is
// shown first.
namespace platform {

bool Port::RunModalDialog(const DialogDescription& dialog, HWND owner,
                          const std::function<bool(const DialogNatives&)>& initialise) {
    FlushWindowTexts();
    return DoRunModalDialog(dialog, owner, initialise);
}
void Port::RunMessageLoop() {
    FlushWindowTexts();
    DoRunMessageLoop();
}
BoxAnswer Port::MessageBox(const BoxRequest& box) {
    FlushWindowTexts();
    return DoMessageBox(box);
}
std::optional<std::string> Port::ChooseFile(const FileDialogRequest& request) {
    FlushWindowTexts();
    return DoChooseFile(request);
}
std::optional<UINT_PTR> Port::PopupMenu(HWND owner, const std::vector<MenuEntry>& items, Point screen) {
    FlushWindowTexts();
    return DoPopupMenu(owner, items, screen);
}

}  // namespace platform

void CWnd::SetWindowText(LPCTSTR lpszString) {
    if (m_hWnd == nullptr) return;
    StopWaiting(m_hWnd);
    m_hWnd->shownLineage = 0;
    m_hWnd->accessKey = platform::AccessKeyOf(lpszString ? lpszString : "");
    platform::ThePort().SetText(m_hWnd, platform::NarrowToUtf8(lpszString ? lpszString : ""));
}

// An edit's text is kept exact at once and shown by the next flush; what
// it only gained at its end since is added to what waits.
void CWnd::SetWindowText(const CString& rString) {
    if (m_hWnd == nullptr) return;
    if (!platform::IsClass(m_hWnd, "Edit")) return SetWindowText(static_cast<LPCTSTR>(rString));
    HWND h = m_hWnd;
    const std::string& bytes = rString.Bytes();
    const std::uint64_t lineage = rString.AppendLineage();
    if (h->textPending && h->pendingLineage == lineage && bytes.size() >= h->pendingLength) {
        h->pendingText.append(bytes, h->pendingLength);
    } else {
        const std::size_t shown = h->shownLength;
        const bool extends =
            h->shownLineage == lineage && shown > 0 && bytes.size() >= shown && bytes[shown - 1] == '\n';
        h->pendingReplaces = !extends;
        h->pendingText.assign(bytes, extends ? shown : 0);
        if (!h->textPending) WaitingForText().push_back(h);
        h->textPending = true;
    }
    h->pendingLineage = lineage;
    h->pendingLength = bytes.size();
}

// What the control holds is what the program last set.
void CWnd::GetWindowText(CString& rString) const {
    if (m_hWnd && m_hWnd->textPending) {
        std::erase(WaitingForText(), m_hWnd);
        ShowPendingText(m_hWnd);
    }
    rString = m_hWnd ? CString(platform::Utf8ToNarrow(platform::ThePort().GetText(m_hWnd))) : CString();
}

BOOL CWnd::IsIconic() const { return m_hWnd && platform::ThePort().IsIconic(m_hWnd) ? TRUE : FALSE; }

void CWnd::GetClientRect(LPRECT lpRect) const {
    *lpRect = m_hWnd ? platform::ToFramework(platform::ThePort().ClientRect(m_hWnd)) : RECT{0, 0, 0, 0};
}

// ---- Data exchange ---------------------------------------------------------
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    if (m_hWnd == nullptr) return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (control == nullptr) return;
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

// ---- The window menu -------------------------------------------------------
CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    if (m_hWnd == nullptr || !m_hWnd->IsDialog() || !(m_hWnd->style & WS_SYSMENU)) return nullptr;
    HMENU__& menu = platform::WindowMenu(m_hWnd);
    if (bRevert) {
        platform::ResetWindowMenu(menu);
        return nullptr;
    }
    return m_hWnd->windowMenuObject.get();
}
