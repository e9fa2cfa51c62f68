// Inside the core: what a window handle is. The core owns these records and
// every field of them; a port binds its desktop window through port.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/internal/dispatch.h"
#include "platform/internal/menu_private.h"
#include "platform/port.h"
#include "platform/dialog.h"
#include "platform/dlgtemplate.h"

// A window: a dialog or one of its controls.
struct HWND__ {
    CWnd* wnd = nullptr;
    HWND__* dialog = nullptr;  // the dialog it belongs to, or is
    const char* className = "";  // a control's: "Button", "Edit" or "Static"
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    void* native = nullptr;  // the port's, bound with BindNative

    // A multi-line edit: the CString it shows, so that a text that only grew
    // at its end is appended instead of replaced.
    std::uint64_t shownLineage = 0;
    std::size_t shownLength = 0;
    // The text the program gave it since it was last brought up to date
    // (FlushWindowTexts): the whole text, or the tail to append. A handler
    // that adds a row per file then costs the control one update, not one per row.
    bool textPending = false;
    bool pendingReplaces = false;
    std::string pendingText;
    std::uint64_t pendingLineage = 0;
    std::size_t pendingLength = 0;

    // ---- A dialog's ----
    struct Control;
    std::vector<std::unique_ptr<Control>> controls;  // template order
    std::vector<HWND__*> controlHandles;             // the same, as ports see them
    HICON icons[2] = {nullptr, nullptr};  // ICON_SMALL, ICON_BIG
    bool modal = false;   // in a modal run
    bool ending = false;  // EndDialog was called
    platform::PaintContext* paint = nullptr;  // while the desktop paints it
    // The window menu, made at the first GetSystemMenu or showing.
    std::unique_ptr<HMENU__> windowMenu;
    std::unique_ptr<CMenu> windowMenuObject;

    bool IsDialog() const { return dialog == this; }

    HWND__() = default;
    HWND__(const HWND__&) = delete;
    HWND__& operator=(const HWND__&) = delete;
    ~HWND__();  // a window that goes is no longer waiting for its text
};

// A control: its handle and the CWnd the program reaches it through.
struct HWND__::Control {
    HWND__ handle;
    CWnd wnd;
};

// A device context: the desktop's paint while a real paint is under way.
struct HDC__ {
    platform::PaintContext* paint = nullptr;
};

struct HBRUSH__ {
    std::uint32_t rgb;  // 0xRRGGBB
};

namespace platform {

inline bool IsClass(HWND hWnd, const char* name) {
    for (const char *a = hWnd->className, *b = name;; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b)) return false;
        if (*a == '\0') return true;
    }
}

// The window menu of a dialog, made with the layer's items when first asked for.
HMENU__& WindowMenu(HWND dialog);
// The layer's window menu: Move and Close.
void ResetWindowMenu(HMENU__& menu);
// Whether id is an item the program appended to the dialog's window menu.
bool IsProgramMenuItem(HWND dialog, UINT_PTR id);

// MulDiv(v, base, div): rounded half away from zero, as the dialog manager does.
int MulDiv(int v, int base, int div);
// A rectangle in dialog units, in pixels for these base units: its corners
// are mapped one by one.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, BaseUnits units);
// The dialog as the port makes it: the template read by the dialog manager's
// rules, its texts as UTF-8, its controls' rectangles in the port's pixels.
DialogDescription DescribeDialog(HWND dialog, const DialogTemplate& tmpl);
// The desktop windows behind a dialog and its controls, in template order.
void BindNatives(HWND dialog, const DialogNatives& natives);
void BindNative(HWND hWnd, void* native);

// Where a window of this size opens: centred over `over`, then moved as
// little as needed to lie within the work area.
POINT CentredPosition(SIZE window, const RECT& over, const RECT& workArea);

// Brings every control whose text the program changed up to date. Called
// when an event's handling returns to the desktop and before anything that
// runs the desktop's events meanwhile (a box, the Open dialog, a menu, a
// modal run), so a control never shows a stale text while the user can see it.
void FlushWindowTexts();

}  // namespace platform
