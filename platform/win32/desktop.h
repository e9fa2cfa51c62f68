// Inside the Win32 port: the system calls it makes, in standard C++ types.
// Of the port's files only desktop.cpp and the entry point, main.cpp, include
// <windows.h>: the layer's own types (HWND, LONG, RECT, MAX_PATH, ...) share
// names with the system's, so no file sees both.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win32::desktop {

using Window = void*;  // the system's window handle
using Icon = void*;
using Brush = void*;
using Rect = std::array<int, 4>;  // left, top, right, bottom

// What a dialog's window procedure hands to the port: a message of the
// system's, and whether the port took it (with its result) or leaves it to
// the system's own dialog handling.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual bool OnMessage(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::intptr_t* result) = 0;
};

// Runs the executable's dialog resource templateId, whose messages go to
// sink, until EndModal is called; false if the window could not be made.
bool RunModal(unsigned templateId, Window owner, MessageSink* sink);
void EndModal(Window dialog);
// The dialog's controls in template order.
std::vector<Window> Controls(Window dialog);
// Asks the dialog to run its posted tasks once back in its loop.
void Wake(Window dialog);
unsigned WakeMessage();
void RunMessageLoop();

// The contract's UTF-8 as the system's UTF-16 and back, by the system's own
// conversion: what is not a well-formed character becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(const std::wstring& wide);

void SetText(Window window, const std::wstring& text);
std::wstring GetText(Window window);
// Appends to an edit control's text.
void AppendEditText(Window edit, const std::wstring& tail);
// The edit's caret to the start of its text, its view to the first line and column.
void CaretToStart(Window edit);
// Lets an edit control hold any length of text.
void LiftEditLimit(Window edit);
void SetFocus(Window window);
bool IsIconic(Window window);
Rect ClientRect(Window window);
Rect WindowRect(Window window);
Rect WorkArea(Window window);  // of the monitor showing it (nullptr: the primary one)
void MoveTo(Window window, int x, int y);
void BeginMove(Window window);

// A dialog font's base units on the screen, as the dialog manager measures
// them: the average width of a-z and A-Z, and the character height.
std::array<int, 2> FontBaseUnits(const std::wstring& face, int pointSize);

// The large icon's size in pixels for the window's DPI (nullptr: the system's).
int IconPixels(Window window);

// The executable's icon resource `id` at the system's large or small icon
// size for the window's DPI; kept for the process's life.
Icon LoadIconResource(unsigned id, Window window, bool small);
void SetIcons(Window window, Icon big, Icon small);
// The icon an SS_ICON static shows; the static takes the icon's size.
void SetStaticIcon(Window control, Icon icon);
Brush SolidBrush(std::uint32_t rgb);  // 0xRRGGBB; shared, never freed

// An item of a menu as shown.
struct MenuItem {
    bool separator;
    std::uintptr_t id;
    std::wstring label;
};
// The window menu: back to the system's own, then the program's items after it.
void ResetWindowMenu(Window window);
void AppendWindowMenu(Window window, const MenuItem& item);
std::optional<std::uintptr_t> TrackPopup(Window owner, const std::vector<MenuItem>& items, int x, int y);

// The files of a shell drop, in its order; the drop is released.
std::vector<std::wstring> TakeDroppedFiles(std::uintptr_t drop);

// A message box.
enum class BoxIcon { None, Stop, Question, Exclamation, Information };
struct BoxStyle {
    BoxIcon icon;
    bool okCancel;
    bool systemModal;
};
// False when Cancel was chosen.
bool ShowMessageBox(Window owner, const std::wstring& text, const std::wstring& caption, const BoxStyle& style);
std::optional<std::wstring> ChooseFile(Window owner, bool open, bool hideReadOnly, bool overwritePrompt);

// Painting: a paint under way on a window, and what is drawn in it.
void* BeginPaint(Window window);
void EndPaint(void* paint);
void DrawIconAt(void* paint, int x, int y, Icon icon);
void EraseIconBackground(void* paint, Window window);

void InitialiseCommonControls();

}  // namespace platform::win32::desktop
