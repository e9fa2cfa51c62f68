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

using Handle = void*;  // the system's window handle
using Icon = void*;
using Brush = void*;
using Rect = std::array<int, 4>;  // left, top, right, bottom

// What a dialog's window procedure hands to the port: a message of the
// system's, and whether the port took it (with its result) or leaves it to
// the system's own dialog handling.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual bool OnMessage(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::intptr_t* result) = 0;
    // Keys of the dialog's modal loop, before the system's dialog manager
    // sees them: Tab (without Ctrl and Alt; backwards with Shift) and a
    // character typed with Alt or alone (a Unicode scalar value). True when
    // taken: the dialog manager then never sees it.
    virtual bool OnTab(Handle focus, bool backwards) = 0;
    virtual bool OnCharacter(Handle focus, char32_t character, bool alt) = 0;
};

// Runs the executable's dialog resource templateId, whose messages go to
// sink, until EndModal is called; false if the window could not be made.
bool RunModal(unsigned templateId, Handle owner, MessageSink* sink);
void EndModal(Handle dialog);
// The dialog's controls in template order.
std::vector<Handle> Controls(Handle dialog);
// Asks the dialog to run its posted tasks once back in its loop.
void Wake(Handle dialog);
unsigned WakeMessage();
void RunMessageLoop();

// The contract's UTF-8 as the system's UTF-16 and back, by the system's own
// conversion: what is not a well-formed character becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(const std::wstring& wide);

void SetText(Handle window, const std::wstring& text);
std::wstring GetText(Handle window);
// Appends to an edit control's text.
void AppendEditText(Handle edit, const std::wstring& tail);
// The edit's caret to the start of its text, its view to the first line and column.
void CaretToStart(Handle edit);
// Lets an edit control hold any length of text.
void LiftEditLimit(Handle edit);
void SetFocus(Handle window);
// The focus moved to a dialog's control as the dialog manager moves it from
// the keyboard: the default push button follows it, an edit's text is
// selected, and the focus cues show.
void MoveDialogFocus(Handle control);
bool IsIconic(Handle window);
Rect ClientRect(Handle window);
Rect WindowRect(Handle window);
Rect WorkArea(Handle window);  // of the monitor showing it (nullptr: the primary one)
void MoveTo(Handle window, int x, int y);
void BeginMove(Handle window);

// A dialog font on the screen: the width of a-z and A-Z in one row, and the
// character height.
std::array<int, 2> MeasureFont(const std::wstring& face, int pointSize);

// The large icon's size in pixels for the window's DPI (nullptr: the system's).
int IconPixels(Handle window);

// The executable's icon resource `id` at the system's large or small icon
// size for the window's DPI; kept for the process's life.
Icon LoadIconResource(unsigned id, Handle window, bool small);
void SetIcons(Handle window, Icon big, Icon small);
// The icon an SS_ICON static shows; the static takes the icon's size.
void SetStaticIcon(Handle control, Icon icon);
Brush SolidBrush(std::uint32_t rgb);  // 0xRRGGBB; shared, never freed

// An item of a menu as shown.
struct MenuItem {
    bool separator;
    std::uintptr_t id;
    std::wstring label;
};
// The window menu: back to the system's own, then the program's items after it.
void ResetWindowMenu(Handle window);
void AppendWindowMenu(Handle window, const MenuItem& item);
std::optional<std::uintptr_t> TrackPopup(Handle owner, const std::vector<MenuItem>& items, int x, int y);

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
bool ShowMessageBox(Handle owner, const std::wstring& text, const std::wstring& caption, const BoxStyle& style);
std::optional<std::wstring> ChooseFile(Handle owner, bool open, bool hideReadOnly, bool overwritePrompt);

// Painting: a paint under way on a window, and what is drawn in it.
void* BeginPaint(Handle window);
void EndPaint(void* paint);
void DrawIconAt(void* paint, int x, int y, Icon icon);
void EraseIconBackground(void* paint, Handle window);

void InitialiseCommonControls();

}  // namespace platform::win32::desktop
