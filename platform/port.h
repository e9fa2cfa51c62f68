// The whole contract between the framework core and a desktop port. The core
// keeps every framework rule (messages and default handling, the dialog's
// life and the end of a modal run, owners, keys, drops, menus and their
// labels, boxes and their icons and buttons, colours); a port only makes and
// drives the desktop's own windows, with requests the core has decided. A
// port includes this header and its toolkit, nothing else of the layer's:
// every type it names is declared here, in the layer's own words; text
// crosses as UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The core's records behind a window and an icon, opaque to a port.
struct HWND__;
struct HICON__;

namespace platform {

// A window of the core's: a dialog or one of its controls.
using Window = ::HWND__*;
// One of the program's icons.
using Icon = ::HICON__*;
// A menu item's id.
using ItemId = std::uintptr_t;
// Pixels: on the screen, or in a window's client area where said.
struct Point {
    int x;
    int y;
};
struct Size {
    int cx;
    int cy;
};
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

// A template font as the desktop sets it, in pixels: the width of the 52
// letters a-z A-Z set in one row, and the line height.
struct FontMeasures {
    int lettersWidth;
    int height;
};

// ---- Requests the core has decided -----------------------------------------
enum class BoxIcon { None, Stop, Question, Exclamation, Information };
enum class BoxButtons { Ok, OkCancel };
enum class BoxAnswer { Ok, Cancel };
struct BoxRequest {
    Window owner;  // a dialog, or nullptr
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    BoxIcon icon;
    BoxButtons buttons;
    bool aboveEverything;  // modal to the whole program and kept on top
};

struct FileDialogRequest {
    Window owner;  // a dialog, or nullptr
    bool open;   // Open, else Save As
    bool hideReadOnly;     // no read-only check box
    bool overwritePrompt;  // Save As asks before replacing a file
};

// An item of a popup menu, labelled as shown: UTF-8, & before the access
// key, a tab before the shortcut's text.
struct MenuEntry {
    bool separator;
    ItemId id;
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
    Window window;
    ControlKind kind;
    // UTF-8, as shown; a push button's "&" marks its access key ("&&" is an "&").
    std::string text;
    std::string accessibleName;  // UTF-8, as a screen reader names the control
    Rect rect;                   // pixels, in the dialog's client area
    bool visible;
    bool enabled;
    bool tabStop;
    bool border;
    bool defaultButton;  // a push button's: pressed by Enter
    // An edit's.
    bool readOnly;
    bool wrapsLines;  // long lines wrap at the right edge, else they run past it
    bool verticalScrollBar;
    bool horizontalScrollBar;
    int tabWidth;  // pixels from one tab stop to the next
    Icon icon;    // an icon control's
};
struct DialogDescription {
    Window window;
    unsigned templateId;  // for a desktop that keeps its own copy of the program's templates
    std::string caption;  // UTF-8
    std::string face;     // UTF-8, the font's
    int pointSize;
    Size size;  // of the client area, in pixels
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
    virtual void DrawIcon(int x, int y, Icon icon) = 0;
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
    bool RunModalDialog(const DialogDescription& dialog, Window owner,
                        const std::function<bool(const DialogNatives&)>& initialise);
    void RunMessageLoop();
    BoxAnswer MessageBox(const BoxRequest& box);
    // The chosen file's path as UTF-8, or nothing when cancelled.
    std::optional<std::string> ChooseFile(const FileDialogRequest& request);
    // The chosen item's id, or nothing when dismissed.
    std::optional<ItemId> PopupMenu(Window owner, const std::vector<MenuEntry>& items, Point screen);

    // ---- Primitives that run no events.
    // Hides the dialog and ends its modal run.
    virtual void EndModal(Window dialog) = 0;
    virtual void DestroyDialogWindow(Window dialog) = 0;

    // The text of a window, as UTF-8: its caption, a button's or a static's
    // text, an edit's contents.
    virtual void SetText(Window window, std::string_view utf8) = 0;
    // An edit's text grew by tail (the old text ended with a line end).
    virtual void AppendText(Window edit, std::string_view utf8Tail) = 0;
    // The edit's caret goes to the start of its text, and its view to the
    // first line and column (as after SetText).
    virtual void CaretToStart(Window edit) = 0;
    virtual std::string GetText(Window window) = 0;
    virtual void SetIcon(Window dialog, Icon icon) = 0;
    virtual void SetBackground(Window window, Background background) = 0;
    virtual void SetFocus(Window window) = 0;
    virtual bool IsIconic(Window window) = 0;
    virtual Rect ClientRect(Window window) = 0;
    // The window's outer rectangle (its frame included) on the screen.
    virtual Rect WindowRect(Window window) = 0;
    // The work area of the screen that shows window (nullptr: the primary screen).
    virtual Rect WorkArea(Window window) = 0;
    // Puts the window's outer top-left corner at x, y.
    virtual void MoveWindow(Window window, int x, int y) = 0;
    // The desktop's interactive move of a dialog (the window menu's Move).
    virtual void BeginMove(Window dialog) = 0;
    // The program's own items of a dialog's window menu changed: a desktop
    // that shows a menu of its own mirrors them after its items.
    virtual void WindowMenuChanged(Window dialog, const std::vector<MenuEntry>& programItems) = 0;
    // The desktop's icon size for a window (nullptr: the primary screen).
    virtual Size IconSize(Window window) = 0;
    // A template's font (face in UTF-8) measured as the desktop sets it.
    virtual FontMeasures MeasureFont(std::string_view face, int pointSize) = 0;

    // Runs task once the current event has been handled, unless the window
    // is destroyed first.
    virtual void Post(Window window, std::function<void()> task) = 0;

protected:
    virtual bool DoRunModalDialog(const DialogDescription& dialog, Window owner,
                                  const std::function<bool(const DialogNatives&)>& initialise) = 0;
    virtual void DoRunMessageLoop() = 0;
    virtual BoxAnswer DoMessageBox(const BoxRequest& box) = 0;
    virtual std::optional<std::string> DoChooseFile(const FileDialogRequest& request) = 0;
    virtual std::optional<ItemId> DoPopupMenu(Window owner, const std::vector<MenuEntry>& items, Point screen) = 0;
};

// The installed port; a port that makes no windows until one is installed.
Port& ThePort();
// Installs port (nullptr: none) and returns the one it replaces.
Port* InstallPort(Port* port);
// The process's life on port, installed for it: the instance counter, the
// application object's InitInstance, its exit. The exit code.
int RunApplication(Port& port);

// ---- The core's windows, as a port sees them --------------------------------
enum class WindowKind { Dialog, Button, Edit, Static };
WindowKind KindOf(Window window);
Window DialogOf(Window window);  // the dialog a control belongs to, or the dialog itself
// The desktop window behind a window of the layer, while it has one.
void* NativeOf(Window window);
Window WindowOfNative(const void* native);  // nullptr when none
// A dialog's desktop window is gone (with its controls').
void ForgetNatives(Window dialog);
// An icon's number among the program's resources, and its image (XPM text).
unsigned IconId(Icon icon);
std::span<const unsigned char> IconImage(Icon icon);

// ---- Events: the one way in for each ---------------------------------------
// What the core did with an event: took it, or left it to the desktop's own
// handling (no handler and no framework rule took it).
enum class Handling { Taken, LeftToDesktop };
// A button was clicked.
void ButtonClicked(Window button);
// The dialog's close box (or the desktop's close request). Ignored while the
// dialog is ending.
void CloseRequested(Window dialog);
// The dialog is to be painted now, through context.
Handling Paint(Window dialog, PaintContext& context);

// A command of a dialog's window menu that the desktop's own menu or title
// bar chose: its Move, its Close, or an item of its own (by its id), which the
// core takes only when it is one of the program's items.
enum class WindowCommand { Move, Close, Item };
Handling ChooseWindowCommand(Window dialog, WindowCommand command, ItemId item = 0);
// The icon a minimised dialog shows while it is dragged (nullptr: the desktop's own).
Icon DragIcon(Window dialog);

// The keys a dialog manager gives a dialog, as the desktop reports them; what
// each does is the core's. Enter presses the focused push button, else the
// default one; Esc is Cancel; Alt+F4 is the window menu's Close; Alt+Space,
// and Shift+F10 outside an edit, open the window menu at `menuAt` (screen).
// Tab and Shift+Tab move the focus to the next or the previous tab stop in
// template order (visible and enabled), round the end, from any control,
// a multi-line edit's included; the core moves it with SetFocus.
// Left to the desktop: Alt+Space and Shift+F10 in a dialog without a window
// menu, Shift+F10 in an edit, whose own menu it opens, and Tab in a dialog
// without a tab stop.
enum class DialogKey { Enter, Escape, AltF4, AltSpace, ShiftF10, Tab, ShiftTab };
Handling PressDialogKey(Window dialog, DialogKey key, Window focus, Point menuAt = {0, 0});
// A character typed in a dialog (a Unicode scalar value), with Alt or
// without: the access key of a control whose text marks it with "&" (ASCII
// letters in either case). The search starts after the focused control and
// goes round; hidden and disabled controls have none. On a push button the
// focus goes to it and it is clicked; on a label the focus goes to the tab
// stop after the label. Left to the desktop when no control has that key, a
// space (Alt+Space is the window menu's), and a character without Alt in an
// edit, whose typing it is.
Handling PressAccessKey(Window dialog, char32_t character, bool alt, Window focus);
// A request for the dialog's window menu at a screen point (a right click, or
// the Menu key, that no control took). Left to the desktop when the dialog has
// no window menu; a chosen item is the dialog's to handle.
Handling OpenWindowMenu(Window dialog, Point screen);

// Files dropped on a dialog, as the desktop names them: a text/uri-list, or
// UTF-8 paths each ended by a NUL. Handed to the dialog as one WM_DROPFILES
// once the event is done (nothing when no local file is named).
enum class DropForm { UriList, Paths };
void DropFiles(Window dialog, std::string_view text, DropForm form);

}  // namespace platform
