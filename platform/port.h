// The whole contract between the framework core and a desktop port. The core
// keeps every framework rule (messages and default handling, the dialog's
// life and the end of a modal run, owners, keys, drops, menus and their
// labels, boxes and their icons and buttons, colours); a port only makes and
// drives the desktop's own windows, with requests the core has decided. A
// port includes this header (which brings only handles.h, the layer's basic
// types) and its toolkit, nothing else of the layer's; text crosses as UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handles.h"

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

// ---- A dialog as the core describes it to a port ----------------------------
enum class ControlKind { PushButton, Edit, Label, Icon };
struct ControlDescription {
    HWND window;
    ControlKind kind;
    // UTF-8, as shown; with accessKey, "&" marks the access key ("&&" is an "&").
    std::string text;
    bool accessKey;
    std::string accessibleName;  // UTF-8, as a screen reader names the control
    RECT rect;                   // pixels, in the dialog's client area
    bool visible;
    bool enabled;
    bool tabStop;
    bool border;
    bool defaultButton;  // a push button's: pressed by Enter
    // An edit's.
    bool readOnly;
    bool multiLine;
    bool wrapsLines;  // long lines wrap at the right edge, else they run past it
    bool verticalScrollBar;
    bool horizontalScrollBar;
    int tabWidth;  // pixels from one tab stop to the next
    HICON icon;    // an icon control's
};
struct DialogDescription {
    HWND window;
    UINT templateId;  // for a desktop that keeps its own copy of the program's templates
    std::string caption;  // UTF-8
    std::string face;     // UTF-8, the font's
    int pointSize;
    SIZE size;  // of the client area, in pixels
    bool titleBar;
    bool windowMenu;  // and the close box
    bool minimizeBox;
    bool maximizeBox;
    bool resizable;
    bool acceptsFiles;  // files dropped on it are the dialog's
    std::vector<ControlDescription> controls;  // template order
};
// The desktop windows a port made for a dialog, the controls' in the
// description's order; the core binds them before it initialises the dialog.
struct DialogNatives {
    void* dialog;
    std::vector<void*> controls;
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

    // ---- Calls that run the desktop's events meanwhile. Each first shows
    // every text the program changed, so that no window shows a stale text
    // while the user can see it; a port implements the Do... call behind it.
    // A modal run: makes the desktop window of a dialog and of each of its
    // controls as described, hands them to initialise (which binds them and
    // initialises the dialog), and unless it returns false shows the window
    // and runs the desktop's events until EndModal. False if the window cannot be made.
    bool RunModalDialog(const DialogDescription& dialog, HWND owner,
                        const std::function<bool(const DialogNatives&)>& initialise);
    void RunMessageLoop();
    BoxAnswer MessageBox(const BoxRequest& box);
    // The chosen file's path as UTF-8, or nothing when cancelled.
    std::optional<std::string> ChooseFile(const FileDialogRequest& request);
    // The chosen item's id, or nothing when dismissed.
    std::optional<UINT_PTR> PopupMenu(HWND owner, const std::vector<MenuEntry>& items, POINT screen);

    // ---- Primitives that run no events.
    // Hides the dialog and ends its modal run.
    virtual void EndModal(HWND dialog) = 0;
    virtual void DestroyDialogWindow(HWND dialog) = 0;

    // The text of a window, as UTF-8: its caption, a button's or a static's
    // text, an edit's contents.
    virtual void SetText(HWND hWnd, std::string_view utf8) = 0;
    // An edit's text grew by tail (the old text ended with a line end).
    virtual void AppendText(HWND edit, std::string_view utf8Tail) = 0;
    // The edit's caret goes to the start of its text, and its view to the
    // first line and column (as after SetText).
    virtual void CaretToStart(HWND edit) = 0;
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
    // The dialog base units of a template's font (face in UTF-8): the average
    // width of a-z and A-Z, and the line height, in pixels.
    virtual BaseUnits FontBaseUnits(std::string_view face, int pointSize) = 0;

    // Runs task once the current event has been handled, unless the window
    // is destroyed first.
    virtual void Post(HWND window, std::function<void()> task) = 0;

protected:
    virtual bool DoRunModalDialog(const DialogDescription& dialog, HWND owner,
                                  const std::function<bool(const DialogNatives&)>& initialise) = 0;
    virtual void DoRunMessageLoop() = 0;
    virtual BoxAnswer DoMessageBox(const BoxRequest& box) = 0;
    virtual std::optional<std::string> DoChooseFile(const FileDialogRequest& request) = 0;
    virtual std::optional<UINT_PTR> DoPopupMenu(HWND owner, const std::vector<MenuEntry>& items, POINT screen) = 0;
};

// The installed port; a port that makes no windows until one is installed.
Port& ThePort();
// Installs port (nullptr: none) and returns the one it replaces.
Port* InstallPort(Port* port);
// Linux: before the toolkit starts, a session without a usable
// $XDG_RUNTIME_DIR (unset, as from ssh or a service, or another user's, as
// after su, or not 0700) is given the instance counter's private folder as its
// runtime folder, so that the toolkit makes no folder of its own (Qt would
// make /tmp/runtime-<user>). The program writes nothing but its counter; a
// folder that cannot be had leaves the environment as it was.
void ProvideRuntimeFolder();
// The process's life on port, installed for it: the instance counter, the
// application object's InitInstance, its exit. The exit code.
int RunApplication(Port& port);

// ---- The core's windows, as a port sees them --------------------------------
enum class WindowKind { Dialog, Button, Edit, Static };
WindowKind KindOf(HWND hWnd);
HWND DialogOf(HWND hWnd);  // the dialog a control belongs to, or the dialog itself
// The desktop window behind a window of the layer, while it has one.
void* NativeOf(HWND hWnd);
HWND WindowOfNative(const void* native);  // nullptr when none
// A dialog's desktop window is gone (with its controls').
void ForgetNatives(HWND dialog);
// An icon's number among the program's resources, and its image (XPM text).
UINT IconId(HICON icon);
std::span<const unsigned char> IconImage(HICON icon);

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
