// CDialog and the dialog manager's rules: a template becomes a window and its
// controls, the owner is chosen, the window is initialised, coloured, centred,
// run modally and ended; keys press buttons and move the focus.
#include "platform/core/dialog.h"

#include <utility>

#include "platform/core/app.h"
#include "platform/core/gdi.h"
#include "platform/port.h"
#include "platform/core/internal/dialog_manager.h"
#include "platform/core/internal/dispatch.h"
#include "platform/core/internal/geometry.h"
#include "platform/core/internal/menu_private.h"
#include "platform/core/internal/natives.h"
#include "platform/core/internal/window_handle.h"

// A dialog's control: its handle and the CWnd the program reaches it through.
struct HWND__::Control {
    HWND__ handle;
    CWnd wnd;
};

// Defined where a control and a menu are complete.
HWND__::HWND__() { platform::RecordLives(this, true); }

HWND__::~HWND__() {
    platform::StopWaitingForText(this);
    platform::BindNative(this, nullptr);
    platform::RecordLives(this, false);
}

namespace platform {

int MulDiv(int v, int base, int div) {
    const long long product = static_cast<long long>(v) * base;
    const long long half = div / 2;
    return static_cast<int>(product >= 0 ? (product + half) / div : -((-product + half) / div));
}

BaseUnits BaseUnitsOf(FontMeasures font) { return {(font.lettersWidth / 26 + 1) / 2, font.height}; }

RECT DialogUnitsToPixels(int x, int y, int cx, int cy, BaseUnits units) {
    return {MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8), MulDiv(x + cx, units.cx, 4), MulDiv(y + cy, units.cy, 8)};
}

POINT CentredPosition(SIZE window, const RECT& over, const RECT& workArea) {
    const auto place = [](LONG size, LONG from, LONG to, LONG areaFrom, LONG areaTo) {
        LONG at = from + (to - from - size) / 2;
        // Kept within the work area; its top-left corner wins when too big.
        if (at + size > areaTo) at = areaTo - size;
        if (at < areaFrom) at = areaFrom;
        return at;
    };
    return {place(window.cx, over.left, over.right, workArea.left, workArea.right),
            place(window.cy, over.top, over.bottom, workArea.top, workArea.bottom)};
}

namespace {

HWND FindControl(HWND dialog, int id) {
    for (const auto& control : dialog->controls)
        if (control->handle.id == id) return &control->handle;
    return nullptr;
}

bool IsPushButton(HWND control) { return IsClass(control, "Button"); }

int DefaultButtonId(HWND dialog) {
    for (const auto& control : dialog->controls)
        if (IsPushButton(&control->handle) && (control->handle.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return control->handle.id;
    return IDOK;
}

// A click of button id as the keyboard makes it, whether or not the template
// has such a button (Esc is Cancel in every dialog).
void PressButton(HWND dialog, int id) {
    Dispatch(dialog, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(id), BN_CLICKED),
             reinterpret_cast<LPARAM>(FindControl(dialog, id)));
}

std::unique_ptr<HWND__> MakeDialogHandle(CDialog* dialog, const DialogTemplate& tmpl) {
    auto handle = std::make_unique<HWND__>();
    handle->wnd = dialog;
    handle->dialog = handle.get();
    handle->style = tmpl.style;
    handle->exStyle = tmpl.exStyle;
    for (const DialogItemTemplate& item : tmpl.items) {
        auto control = std::make_unique<HWND__::Control>();
        control->handle.wnd = &control->wnd;
        control->handle.dialog = handle.get();
        control->handle.className = item.className;
        control->handle.id = item.id;
        control->handle.style = item.style;
        control->handle.exStyle = item.exStyle;
        control->handle.accessKey = item.text ? AccessKeyOf(item.text) : 0;
        control->wnd.m_hWnd = &control->handle;
        handle->controlHandles.push_back(&control->handle);
        handle->controls.push_back(std::move(control));
    }
    return handle;
}

// A brush returned for a control becomes its background; without one a
// read-only edit looks like a static control, in the dialog's colour.
Background BackgroundOf(HWND h, HBRUSH brush) {
    if (brush) return {BackgroundKind::Colour, brush->rgb};
    if (IsClass(h, "Edit") && (h->style & ES_READONLY)) return {BackgroundKind::DialogFace, 0};
    return {BackgroundKind::Default, 0};
}

// Each control asks once, before it is first shown, for its colours. Then
// the dialog asks for its own.
void ApplyControlColours(HWND dialog) {
    CDC dc;
    for (const auto& control : dialog->controls) {
        HWND h = &control->handle;
        UINT type = CTLCOLOR_STATIC;  // statics and read-only edits
        if (IsPushButton(h)) type = CTLCOLOR_BTN;
        if (IsClass(h, "Edit") && !(h->style & ES_READONLY)) type = CTLCOLOR_EDIT;
        AFX_CTLCOLOR request{h->wnd, type};
        const auto brush = reinterpret_cast<HBRUSH>(
            Send(dialog, WM_CTLCOLOR, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(&request)));
        ThePort().SetBackground(h, BackgroundOf(h, brush));
    }
    AFX_CTLCOLOR request{dialog->wnd, CTLCOLOR_DLG};
    const auto brush = reinterpret_cast<HBRUSH>(
        Send(dialog, WM_CTLCOLOR, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(&request)));
    ThePort().SetBackground(dialog, BackgroundOf(dialog, brush));
}

bool Usable(HWND control) { return (control->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }
bool IsTabStop(HWND control) { return Usable(control) && (control->style & WS_TABSTOP); }

// A control's place in template order; -1 for the dialog itself or a window
// of another dialog.
std::ptrdiff_t IndexOf(HWND dialog, HWND control) {
    const std::vector<HWND>& controls = dialog->controlHandles;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == control) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// The first control after `from` (-1: before the first) in template order,
// round the end, that `take` accepts; backwards, the first before it.
template <typename Take>
HWND Round(HWND dialog, std::ptrdiff_t from, bool backwards, Take take) {
    const std::vector<HWND>& controls = dialog->controlHandles;
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    if (from < 0 && backwards) from = count;
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t at = ((backwards ? from - step : from + step) % count + count) % count;
        if (take(controls[at])) return controls[at];
    }
    return nullptr;
}

HWND NextTabStop(HWND dialog, std::ptrdiff_t from, bool backwards = false) {
    return Round(dialog, from, backwards, IsTabStop);
}

void FocusFirstTabStop(HWND dialog) {
    if (HWND first = NextTabStop(dialog, -1)) ThePort().SetFocus(first);
}

// The access keys a control can have: a push button's, a text label's
// unless it shows its "&" as written.
bool HasAccessKey(HWND control) {
    if (IsPushButton(control)) return true;
    return IsClass(control, "Static") && (control->style & SS_TYPEMASK) != SS_ICON &&
           !(control->style & SS_NOPREFIX);
}

// The template places the window at 0, 0: it opens centred over its owner (or
// the work area), kept within the work area of the owner's screen.
void Centre(HWND dialog, HWND owner) {
    Port& port = ThePort();
    const RECT self = ToFramework(port.WindowRect(dialog));
    const RECT area = ToFramework(port.WorkArea(owner));
    const RECT over = owner ? ToFramework(port.WindowRect(owner)) : area;
    const POINT at = CentredPosition({self.right - self.left, self.bottom - self.top}, over, area);
    port.MoveWindow(dialog, at.x, at.y);
}

}  // namespace

void ButtonClicked(HWND button) {
    if (button == nullptr) return;
    Dispatch(button->dialog, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(button->id), BN_CLICKED),
             reinterpret_cast<LPARAM>(button));
}

// The close box is the window menu's Close, unless the dialog is ending already.
void CloseRequested(HWND dialog) { ChooseWindowCommand(dialog, WindowCommand::Close); }

namespace {

Handling HandlingOf(DispatchResult result) {
    return result.leftToDesktop ? Handling::LeftToDesktop : Handling::Taken;
}

}  // namespace

Handling ChooseWindowCommand(HWND dialog, WindowCommand command, UINT_PTR item) {
    if (dialog == nullptr) return Handling::Taken;
    switch (command) {
    case WindowCommand::Close:
        return dialog->ending ? Handling::Taken : HandlingOf(Dispatch(dialog, WM_SYSCOMMAND, SC_CLOSE, 0));
    case WindowCommand::Move:
        return HandlingOf(Dispatch(dialog, WM_SYSCOMMAND, SC_MOVE, 0));
    case WindowCommand::Item:
        if (!IsProgramMenuItem(dialog, item)) return Handling::LeftToDesktop;
        return HandlingOf(Dispatch(dialog, WM_SYSCOMMAND, item, 0));
    }
    return Handling::Taken;
}

HICON DragIcon(HWND dialog) {
    const DispatchResult icon = Dispatch(dialog, WM_QUERYDRAGICON, 0, 0);
    return icon.leftToDesktop ? nullptr : reinterpret_cast<HICON>(icon.result);
}

Handling Paint(HWND dialog, PaintContext& context) {
    PaintContext* outer = std::exchange(dialog->paint, &context);
    const DispatchResult result = Dispatch(dialog, WM_PAINT, 0, 0);
    dialog->paint = outer;
    return HandlingOf(result);
}

Handling PressDialogKey(HWND dialog, DialogKey key, HWND focus, Point menuAt) {
    const bool focusOwn = focus && focus->dialog == dialog;
    switch (key) {
    case DialogKey::Enter:
        PressButton(dialog, focusOwn && IsPushButton(focus) ? focus->id : DefaultButtonId(dialog));
        return Handling::Taken;
    case DialogKey::Escape:
        PressButton(dialog, IDCANCEL);
        return Handling::Taken;
    case DialogKey::AltF4:
        ChooseWindowCommand(dialog, WindowCommand::Close);
        return Handling::Taken;
    case DialogKey::ShiftF10:
        if (focusOwn && KindOf(focus) == WindowKind::Edit) return Handling::LeftToDesktop;  // the edit's own menu
        return OpenWindowMenu(dialog, menuAt);
    case DialogKey::AltSpace:
        return OpenWindowMenu(dialog, menuAt);
    case DialogKey::Tab:
    case DialogKey::ShiftTab: {
        HWND next =
            NextTabStop(dialog, focusOwn ? IndexOf(dialog, focus) : -1, key == DialogKey::ShiftTab);
        if (next == nullptr) return Handling::LeftToDesktop;
        ThePort().SetFocus(next);
        return Handling::Taken;
    }
    }
    return Handling::LeftToDesktop;
}

Handling PressAccessKey(HWND dialog, char32_t character, bool alt, HWND focus) {
    if (dialog == nullptr || character == 0 || character == U' ') return Handling::LeftToDesktop;
    const bool focusOwn = focus && focus->dialog == dialog;
    if (!alt && focusOwn && IsClass(focus, "Edit")) return Handling::LeftToDesktop;
    const char32_t key = FoldAccessKey(character);
    const std::ptrdiff_t from = focusOwn ? IndexOf(dialog, focus) : -1;
    HWND control = Round(dialog, from, false, [key](HWND c) {
        return Usable(c) && HasAccessKey(c) && c->accessKey == key;
    });
    if (control == nullptr) return Handling::LeftToDesktop;
    if (IsPushButton(control)) {
        // As the user's click: the focus goes to the button, then its command.
        ThePort().SetFocus(control);
        ButtonClicked(control);
    } else if (HWND next = NextTabStop(dialog, IndexOf(dialog, control))) {
        ThePort().SetFocus(next);
    }
    return Handling::Taken;
}

}  // namespace platform

// ---- CDialog ---------------------------------------------------------------
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::~CDialog() { DestroyWindow(); }

std::unique_ptr<HWND__> CDialog::PrepareWindow(HWND& ownerWindow) {
    const platform::DialogTemplate* tmpl = platform::FindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) return nullptr;
    // Without a parent the main window owns the dialog, unless it is the main window.
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (owner == this || (owner && owner->m_hWnd == nullptr)) owner = nullptr;
    ownerWindow = owner ? owner->m_hWnd->dialog : nullptr;
    m_nModalResult = -1;
    return platform::MakeDialogHandle(this, *tmpl);
}

// WM_INITDIALOG reaches OnInitDialog through the dispatcher, which reports
// its exceptions; TRUE asks for the focus on the first tab stop. False when
// the dialog ended (or was destroyed) while initialising.
BOOL CDialog::InitWindow(HWND ownerWindow) {
    const BOOL focusFirst = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    if (m_hWnd == nullptr || m_hWnd->ending) return FALSE;
    platform::ApplyControlColours(m_hWnd);
    if (focusFirst) platform::FocusFirstTabStop(m_hWnd);
    platform::Centre(m_hWnd, ownerWindow);
    return TRUE;
}

int CDialog::DoModal() {
    HWND ownerWindow = nullptr;
    std::unique_ptr<HWND__> handle = PrepareWindow(ownerWindow);
    if (!handle) return -1;
    m_hWnd = handle.release();
    m_hWnd->modal = true;
    const platform::DialogDescription description =
        platform::DescribeDialog(m_hWnd, *platform::FindDialogTemplate(m_nIDTemplate));
    const bool ran = platform::ThePort().RunModalDialog(
        description, ownerWindow, [this, ownerWindow](const platform::DialogNatives& natives) {
            // The port's initialisation is an event of the desktop's like any other.
            const platform::ShowTextsWhenDone show;
            platform::BindNatives(m_hWnd, natives);
            return InitWindow(ownerWindow) != FALSE;
        });
    m_hWnd->modal = false;
    const int result = ran ? m_nModalResult : -1;
    DestroyWindow();
    return result;
}

// While a modal run is on, the window can only end it: it is destroyed once
// the run has returned.
BOOL CDialog::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    if (m_hWnd->modal) {
        EndDialog(m_nModalResult);
        return TRUE;
    }
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    std::unique_ptr<HWND__> handle(m_hWnd);
    m_hWnd = nullptr;
    platform::ThePort().DestroyDialogWindow(handle.get());
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    if (m_hWnd == nullptr || m_hWnd->ending) return;
    m_hWnd->ending = true;
    platform::ThePort().EndModal(m_hWnd);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_CLOSE: {
        // A dialog's Close is its Cancel.
        CWnd* cancel = GetDlgItem(IDCANCEL);
        return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(cancel ? cancel->m_hWnd : nullptr));
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
