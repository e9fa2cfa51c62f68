// The whole contract between the framework core and a desktop port. The core
// keeps every framework rule (messages and default handling, the dialog's
// life and the end of a modal run, owners, keys, drops, menus and their
// labels, boxes and their icons and buttons, colours); a port only makes and
// drives the desktop's own windows, with requests the core has decided. A
// port includes this header and its toolkit, nothing else of the layer's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dlgtemplate.h"
#include "platform/types.h"

namespace platform {

// Dialog base units of a font: average width of a-z A-Z and line height.
struct BaseUnits {
    int cx;
    int cy;
};

// ---- Requests the core has decided -----------------------------------------
enum class BoxIcon { None, Stop, Question, Exclamation, Information };
enum class BoxButtons { Ok, OkCancel };
enum class BoxAnswer { Ok, Cancel };
struct BoxRequest {
    HWND owner;  // a dialog, or nullptr
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    BoxIcon icon;
    BoxButtons buttons;
    bool aboveEverything;  // modal to the whole program and kept on top
};

struct FileDialogRequest {
    HWND owner;  // a dialog, or nullptr
    bool open;   // Open, else Save As
    bool hideReadOnly;     // no read-only check box
    bool overwritePrompt;  // Save As asks before replacing a file
};

// An item of a popup menu, labelled as shown: UTF-8, & before the access
// key, a tab before the shortcut's text.
struct MenuEntry {
    bool separator;
    UINT_PTR id;
    std::string label;
};

// What a control's background is.
enum class BackgroundKind { Default, DialogFace, Colour };
struct Background {
    BackgroundKind kind;
    std::uint32_t rgb;  // 0xRRGGBB, for Colour
};

// A paint under way on a dialog, handed to the core with the paint event: a
// handler that makes a CPaintDC begins drawing through it.
class PaintContext {
public:
    virtual ~PaintContext() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual void DrawIcon(int x, int y, HICON icon) = 0;
    virtual void EraseBackground() = 0;
};

// ---- What a port gives -----------------------------------------------------
class Port {
public:
    virtual ~Port() = default;

    // A modal run: makes the desktop window of a dialog and of each of its
    // controls (ControlsOf, template order), binds them (BindNative), calls
    // initialise, and unless it returns false shows the window and runs the
    // desktop's events until EndModal. False if the window cannot be made.
    virtual bool RunModalDialog(HWND dialog, const DialogTemplate& tmpl, HWND owner,
                                const std::function<bool()>& initialise) = 0;
    // Hides the dialog and ends its modal run.
    virtual void EndModal(HWND dialog) = 0;
    virtual void DestroyDialogWindow(HWND dialog) = 0;

    // The text of a window, as UTF-8: its caption, a button's or a static's
    // text, an edit's contents.
    virtual void SetText(HWND hWnd, std::string_view utf8) = 0;
    // An edit's text grew by tail (the old text ended with a line end); the
    // caret and the view go back to the start, as after SetText.
    virtual void AppendText(HWND edit, std::string_view utf8Tail) = 0;
    virtual std::string GetText(HWND hWnd) = 0;
    virtual void SetIcon(HWND dialog, HICON icon) = 0;
    virtual void SetBackground(HWND hWnd, Background background) = 0;
    virtual void SetFocus(HWND hWnd) = 0;
    virtual bool IsIconic(HWND hWnd) = 0;
    virtual RECT ClientRect(HWND hWnd) = 0;
    // The window's outer rectangle (its frame included) on the screen.
    virtual RECT WindowRect(HWND hWnd) = 0;
    // The work area of the screen that shows hWnd (nullptr: the primary screen).
    virtual RECT WorkArea(HWND hWnd) = 0;
    // Puts the window's outer top-left corner at x, y.
    virtual void MoveWindow(HWND hWnd, int x, int y) = 0;
    // The desktop's interactive move of a dialog (the window menu's Move).
    virtual void BeginMove(HWND dialog) = 0;
    // The program's own items of a dialog's window menu changed: a desktop
    // that shows a menu of its own mirrors them after its items.
    virtual void WindowMenuChanged(HWND dialog, const std::vector<MenuEntry>& programItems) = 0;
    // The desktop's icon size for a window (nullptr: the primary screen).
    virtual SIZE IconSize(HWND hWnd) = 0;

    // Runs task once the current event has been handled, unless the window
    // is destroyed first.
    virtual void Post(HWND window, std::function<void()> task) = 0;
    virtual void RunMessageLoop() = 0;

    virtual BoxAnswer MessageBox(const BoxRequest& box) = 0;
    // The chosen file's path as UTF-8, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;
    // The chosen item's id, or nothing when dismissed.
    virtual std::optional<UINT_PTR> PopupMenu(HWND owner, const std::vector<MenuEntry>& items, POINT screen) = 0;
};

// The installed port; a port that makes no windows until one is installed.
Port& ThePort();
// Installs port (nullptr: none) and returns the one it replaces.
Port* InstallPort(Port* port);
// The process's life once the port's entry point has installed its port: the
// instance counter, the application object's InitInstance, its exit. The exit code.
int RunApplication();

// ---- The core's windows, as a port sees them --------------------------------
enum class WindowKind { Dialog, Button, Edit, Static };
WindowKind KindOf(HWND hWnd);
DWORD StyleOf(HWND hWnd);
HWND DialogOf(HWND hWnd);  // the dialog a control belongs to, or the dialog itself
std::span<const HWND> ControlsOf(HWND dialog);  // template order
// The desktop window behind a window of the layer, while it has one.
void BindNative(HWND hWnd, void* native);
void* NativeOf(HWND hWnd);
HWND WindowOfNative(const void* native);  // nullptr when none
// A dialog's desktop window is gone (with its controls').
void ForgetNatives(HWND dialog);
// An icon of the program's resources by number (nullptr: none), its number
// and its image (XPM text).
HICON ProgramIcon(UINT id);
UINT IconId(HICON icon);
std::span<const unsigned char> IconImage(HICON icon);

// ---- Rules of the core that ports call ----------------------------------
// MulDiv(v, base, div): rounded half away from zero, as the dialog manager does.
int MulDiv(int v, int base, int div);
// A rectangle in dialog units, in pixels for these base units: its corners
// are mapped one by one.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, BaseUnits units);

// ---- Events: the one way in for each ---------------------------------------
// What the core did with an event. leftToDesktop: no handler and no framework
// rule took it, and the desktop's own handling of it applies.
struct DispatchResult {
    LRESULT result;
    bool leftToDesktop;
};
// A button was clicked.
void ButtonClicked(HWND button);
// The dialog's close box (or the desktop's close request). Ignored while the
// dialog is ending.
void CloseRequested(HWND dialog);
// The dialog is to be painted now, through context.
DispatchResult Paint(HWND dialog, PaintContext& context);

// A command of a dialog's window menu that the desktop's own menu or title
// bar chose: its Move, its Close, or an item of its own (by its id), which the
// core takes only when it is one of the program's items.
enum class WindowCommand { Move, Close, Item };
DispatchResult ChooseWindowCommand(HWND dialog, WindowCommand command, UINT_PTR item = 0);
// The icon a minimised dialog shows while it is dragged (nullptr: the desktop's own).
HICON DragIcon(HWND dialog);

// The keys a dialog manager gives a dialog.
enum class DialogKey { Enter, Escape, AltF4 };
// Enter presses the focused push button, else the default one; Esc is
// Cancel; Alt+F4 is the window menu's Close.
void PressDialogKey(HWND dialog, DialogKey key, HWND focus);
// Opens the dialog's window menu at a screen point; a chosen item is the dialog's to handle.
void OpenWindowMenu(HWND dialog, POINT screen);

// Files dropped on a dialog, as the desktop names them: a text/uri-list, or
// UTF-8 paths each ended by a NUL. Handed to the dialog as one WM_DROPFILES
// once the event is done (nothing when no local file is named).
enum class DropForm { UriList, Paths };
void DropFiles(HWND dialog, std::string_view text, DropForm form);

}  // namespace platform
