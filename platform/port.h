// Inside the layer: the primitives a desktop port gives the core. The core
// keeps every framework rule (messages, default handling, the dialog's life,
// owners, keys, drops, menus' contents, reports); a port only makes and
// drives the desktop's own windows. One port is installed per process.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dlgtemplate.h"
#include "platform/types.h"

namespace platform {

// Dialog base units of a font: average width of a-z A-Z and line height (a
// port that lays out templates itself measures them, see HWND__::units).
struct BaseUnits {
    int cx;
    int cy;
};

// An item of a popup menu as the port shows it.
struct MenuItem {
    UINT flags;
    UINT_PTR id;
    std::string text;                 // narrow; the program's items
    const char* layerWord = nullptr;  // the layer's own items ("&Move"): the desktop's word for it
};

class Port {
public:
    virtual ~Port() = default;

    // ---- Windows --------------------------------------------------------
    // A modal run: makes the desktop window of a dialog and of each control
    // in dialog->controls (made by the core from the template, in its order),
    // calls initialise once they exist, and unless it returns false shows the
    // window and runs the desktop's events until EndDialogWindow. False if
    // the window cannot be made.
    virtual bool RunModalDialog(HWND dialog, const DialogTemplate& tmpl, HWND owner,
                                const std::function<bool()>& initialise) = 0;
    // A modeless window, made hidden; shown with ShowWindow.
    virtual bool CreateDialogWindow(HWND dialog, const DialogTemplate& tmpl, HWND owner) = 0;
    virtual void ShowWindow(HWND dialog) = 0;
    // Hides the dialog and ends its modal run, if it has one.
    virtual void EndDialogWindow(HWND dialog) = 0;
    virtual void DestroyDialogWindow(HWND dialog) = 0;
    // Narrow text of a window: its caption, a button's or a static's text, an edit's contents.
    virtual void SetText(HWND hWnd, std::string_view narrow) = 0;
    // An edit's text grew by tail; the old text ended with a line end.
    virtual void AppendText(HWND edit, std::string_view narrowTail) = 0;
    virtual std::string GetText(HWND hWnd) = 0;
    virtual void SetIcon(HWND dialog, HICON icon) = 0;
    // A control's background from WM_CTLCOLOR; nullptr keeps the default.
    virtual void SetBackground(HWND hWnd, HBRUSH brush) = 0;
    virtual void SetFocus(HWND hWnd) = 0;
    virtual bool IsIconic(HWND hWnd) = 0;
    virtual RECT ClientRect(HWND hWnd) = 0;
    // The window's outer rectangle (its frame included) on the screen.
    virtual RECT WindowRect(HWND hWnd) = 0;
    // The work area of the screen that shows hWnd (nullptr: the primary screen).
    virtual RECT WorkArea(HWND hWnd) = 0;
    // Puts the window's outer top-left corner at x, y.
    virtual void MoveWindow(HWND hWnd, int x, int y) = 0;
    // The desktop's own handling of a message no handler and no framework
    // rule takes (the window menu's Move, say).
    virtual LRESULT DefaultHandling(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The program changed the window menu (platform/menu.h) of a dialog:
    // desktops with a menu of their own show the change there.
    virtual void WindowMenuChanged(HWND dialog) = 0;

    // ---- Running --------------------------------------------------------
    // Runs task once the current event has been handled, unless the window
    // is destroyed first.
    virtual void Post(HWND window, std::function<void()> task) = 0;
    virtual void RunMessageLoop() = 0;

    // ---- The desktop's own dialogs and menus ----------------------------
    // Returns IDOK or IDCANCEL.
    virtual int MessageBox(HWND owner, std::string_view narrowText, std::string_view narrowCaption, UINT type) = 0;
    // The chosen file's narrow path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(HWND owner, BOOL open, DWORD flags) = 0;
    // The chosen item's id, or nothing when dismissed.
    virtual std::optional<UINT_PTR> TrackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT screen) = 0;

    // ---- Drawing --------------------------------------------------------
    // The port's painter for a window being painted now, or nullptr.
    virtual void* BeginPaint(HWND hWnd) = 0;
    virtual void EndPaint(void* painter) = 0;
    virtual void DrawIcon(HDC hDC, int x, int y, HICON icon) = 0;
    virtual void EraseBackground(HDC hDC) = 0;
    // GetSystemMetrics: the desktop's own, where it has them. By default
    // large icons are 32 x 32 pixels, as the program's icon is drawn when
    // the desktop draws its image unscaled; anything else is 0.
    virtual int SystemMetric(int index);
};

// The installed port; a port that makes no windows until one is installed.
Port& ThePort();
// Installs port (nullptr: none) and returns the one it replaces.
Port* InstallPort(Port* port);

// ---- Rules of the core that ports call ----------------------------------
// MulDiv(v, base, div): rounded half away from zero, as the dialog manager does.
int MulDiv(int v, int base, int div);
// A rectangle in dialog units, in pixels for these base units: its corners
// are mapped one by one.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, BaseUnits units);
// Where a window of this size opens: centred over `over`, then moved as
// little as needed to lie within the work area.
POINT CentredPosition(SIZE window, const RECT& over, const RECT& workArea);

// A message to a window's handlers, through the dispatcher that reports exceptions.
LRESULT Dispatch(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The keys a dialog manager gives a dialog.
enum class DialogKey { Enter, Escape, AltF4 };
// Enter presses the focused push button, else the default one; Esc is
// Cancel; Alt+F4 is the window menu's Close.
void PressDialogKey(HWND dialog, DialogKey key, HWND focus);
// Opens the dialog's window menu at a screen point; a chosen item becomes WM_SYSCOMMAND.
void OpenWindowMenu(HWND dialog, POINT screen);
// Files dropped on a dialog as a text/uri-list: posted to the dialog as one
// WM_DROPFILES (nothing when no local file is named). Converted once, here.
void DropUriList(HWND dialog, std::string_view uriList);

}  // namespace platform
