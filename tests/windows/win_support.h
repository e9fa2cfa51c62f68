// What the Windows tests do to files and processes, in standard C++ types:
// only win_support.cpp includes <windows.h>, since the layer's own types
// share names with the system's.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace winsupport {

// Paths as UTF-8 text and back (std::filesystem speaks char8_t in C++20).
inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
inline std::filesystem::path Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The folder of this test program, UTF-8.
std::string ProgramFolder();

// Holds a file open for the life of the object, letting nobody else read it.
class ExclusiveHold {
public:
    explicit ExclusiveHold(const std::string& utf8Path);
    ~ExclusiveHold();
    ExclusiveHold(const ExclusiveHold&) = delete;
    ExclusiveHold& operator=(const ExclusiveHold&) = delete;
    bool Held() const { return m_handle != -1; }

private:
    std::intptr_t m_handle;
};

// Locks a range of a file through a handle of its own, for the life of the object.
class RangeLock {
public:
    RangeLock(const std::string& utf8Path, std::uint64_t offset, std::uint64_t length);
    ~RangeLock();
    RangeLock(const RangeLock&) = delete;
    RangeLock& operator=(const RangeLock&) = delete;
    bool Locked() const { return m_locked; }

private:
    std::intptr_t m_handle;
    bool m_locked = false;
};

// A sparse file of `size` bytes (zeros that take no room); false if it cannot be made.
bool MakeSparseFile(const std::string& utf8Path, std::uint64_t size);
// Writes a file under exactly the name given (an absolute path with "\\"
// separators, opened as \\?\ + path, so the system neither strips trailing
// dots and spaces nor takes CON for a device); false if it cannot be made.
bool WriteFileAsNamed(const std::string& utf8Path, const std::string& bytes);
// Deletes such a file (std::filesystem would take CON for a device, and loop
// for ever on a folder holding "...").
void RemoveFileAsNamed(const std::string& utf8Path);

// The system's Windows folder (C:\windows), UTF-8.
std::string WindowsFolder();
// Whether this is a 32-bit process on 64-bit Windows (WOW64).
bool Wow64Process();
// For the life of the object this thread sees the file system as a 64-bit
// process does: System32 not redirected to SysWOW64 (nothing on a 64-bit
// process or on 32-bit Windows).
class NativeFileSystem {
public:
    NativeFileSystem();
    ~NativeFileSystem();
    NativeFileSystem(const NativeFileSystem&) = delete;
    NativeFileSystem& operator=(const NativeFileSystem&) = delete;

private:
    void* m_previous = nullptr;
    bool m_turnedOff = false;
};

// A process started with its standard input and output on pipes.
class Process {
public:
    Process(const std::string& utf8Exe, const std::vector<std::string>& environment);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // A line of its output without the line end; "" when it ended without one.
    std::string ReadLine();
    void CloseInput();  // its standard input ends
    void Kill();
    int Wait();  // its exit code

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// ---- Named objects and who may open them ----------------------------------
// The SID of the account the tests run as, as text (S-1-5-...), as the
// account database names it.
std::string AccountSid();

enum class ObjectKind { event, mutex, semaphore, mapping };

// A named object held for the life of the value, made first to take a name a
// program wants. sddl: the security descriptor it is made with ("" for the default).
class NamedObject {
public:
    NamedObject(ObjectKind kind, const std::string& name, const std::string& sddl = "");
    ~NamedObject();
    NamedObject(const NamedObject&) = delete;
    NamedObject& operator=(const NamedObject&) = delete;
    bool Made() const { return m_handle != 0; }
    // A mapping's first 32-bit word, where a counter keeps its count.
    bool WriteFirstWord(std::int32_t value);

private:
    std::intptr_t m_handle;
};

// A named mapping as another process made it, read through a handle of our own.
struct MappingInfo {
    std::int32_t firstWord;
    std::string owner;              // SID
    bool daclProtected;             // inherits nothing
    std::vector<std::string> aces;  // in order: "allow SID", "deny SID", or "other"
};
// nullopt if this process may not open it for reading (or there is none).
std::optional<MappingInfo> InspectMapping(const std::string& name);

// ---- Windows of the system -----------------------------------------------
struct ControlInfo {
    void* window;  // the system's handle
    int id;
    std::string className;  // as the system names it: "Button", "Edit", "Static"
    std::uint32_t style;
    std::array<int, 4> rect;  // in the dialog's client area: left, top, right, bottom
    std::string text;         // UTF-8
};
std::vector<ControlInfo> Controls(void* dialog);
// The dialog's base units as its dialog manager maps them: 4 x 8 dialog units.
std::array<int, 2> DialogUnits(void* dialog);
// A rectangle in dialog units as the dialog manager maps it.
std::array<int, 4> MapDialogUnits(void* dialog, int x, int y, int cx, int cy);
// The ids of the controls in tab order, from the first tab stop round to it again.
std::vector<int> TabOrder(void* dialog);
// The default push button's id.
int DefaultButton(void* dialog);
// The window menu's items as shown: id (0 for a separator) and UTF-8 text.
std::vector<std::pair<std::uintptr_t, std::string>> WindowMenu(void* window);
// Drops the files on the window as the shell does (a real HDROP in
// WM_DROPFILES), then runs the messages that are waiting.
void DropFiles(void* window, const std::vector<std::string>& utf8Paths);
// A key as the system's dialog manager takes it from the dialog's modal loop,
// the focus moved to `focus` first as the dialog manager moves it; with Shift
// held if asked.
void PressDialogKey(void* dialog, void* focus, unsigned virtualKey, bool shift = false);
// The character Alt and a key type (WM_SYSCHAR), taken the same way.
void PressAltCharacter(void* dialog, void* focus, wchar_t character);
// The window that has the keyboard focus on this thread.
void* Focus();
// The window is painted now, as after it was uncovered.
void PaintNow(void* window);
// The next message box this thread shows over the dialog `shownOver` is
// answered with its OK (else its Cancel) once it is up; its text as shown
// goes to *shownText, which must outlive the box.
void AnswerNextBox(void* shownOver, bool ok, std::string* shownText);
// The window's text as the system gives it, as UTF-8.
std::string WindowText(void* window);
// Runs the messages that are waiting for this thread's windows.
void RunWaitingMessages();
// Sends a message to the system's window procedure of the window.
std::intptr_t Send(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
// The system's large or small icon size for the window's DPI (nullptr: the
// system DPI's), from the system itself.
int SystemIconSize(void* window, bool small);
// An icon's width and height in pixels; 0 x 0 for no icon.
std::array<int, 2> IconSize(std::intptr_t icon);

}  // namespace winsupport
