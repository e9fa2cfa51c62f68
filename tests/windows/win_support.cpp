/*
 * Wraps the Win32 calls the tests need behind standard C++ types: file handles that hold, lock or
 * create files, child processes on pipes, named kernel objects and a mapping's owner and DACL, and
 * probes that read and drive dialogs through the system's dialog manager. Handles are kept as
 * std::intptr_t so the header stays free of <windows.h>; a failed CreateFileW shows as -1 and a
 * failed named object as 0. Several helpers end by pumping this thread's queue with
 * RunWaitingMessages. AnswerNextBox works only while some message loop on this thread, such as a
 * message box's own modal loop, dispatches its timer.
 */
#include "tests/windows/win_support.h"

#include <windows.h>
#include <winioctl.h>
#include <shlobj.h>
#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/os/windows/api.h"

namespace winsupport {

using platform::os::windows::Utf8ToWide;
using platform::os::windows::WideToUtf8;

namespace {

// The path goes through LongPath before CreateFileW; on failure the handle is
// INVALID_HANDLE_VALUE, which the callers see as -1 once it is cast to intptr_t.
HANDLE Open(const std::string& utf8Path, DWORD access, DWORD share, DWORD disposition) {
    return CreateFileW(platform::os::windows::LongPath(Utf8ToWide(utf8Path)).c_str(), access, share, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string ProgramFolder() {
    const std::wstring path = platform::os::windows::ModulePath();
    // If there is no separator, find_last_of gives npos and the whole path is kept; "C:\t\app.exe"
    // gives "C:\t".
    return WideToUtf8(path.substr(0, path.find_last_of(L"\\/")));
}

// Share mode 0 keeps every other opener out while the handle lives; OPEN_EXISTING makes a missing
// file give Held() false rather than creating it.
ExclusiveHold::ExclusiveHold(const std::string& utf8Path)
    : m_handle(reinterpret_cast<std::intptr_t>(Open(utf8Path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING))) {}

ExclusiveHold::~ExclusiveHold() {
    if (Held()) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

RangeLock::RangeLock(const std::string& utf8Path, std::uint64_t offset, std::uint64_t length)
    : m_handle(reinterpret_cast<std::intptr_t>(
          Open(utf8Path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING))) {
    // The open failed, so m_locked stays false.
    if (m_handle == -1) return;
    OVERLAPPED at{};
    // The 64-bit offset is split into DWORD halves: 0x100000010 gives Offset 0x10 and OffsetHigh
    // 1; the length below is split the same way.
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // LOCKFILE_FAIL_IMMEDIATELY makes the call return false at once when another handle holds an
    // overlapping range, instead of waiting for it.
    m_locked = LockFileEx(reinterpret_cast<HANDLE>(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                          static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &at) != 0;
}

RangeLock::~RangeLock() {
    if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));  // releases the lock
}

bool MakeSparseFile(const std::string& utf8Path, std::uint64_t size) {
    // CREATE_ALWAYS truncates an existing file to zero bytes or makes a new one.
    const HANDLE file = Open(utf8Path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD returned = 0;
    // The result is ignored, so where the file system refuses, the function still goes on and can
    // return true for an ordinary file of that size.
    DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);  // where supported
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // Moving the pointer to `size` and calling SetEndOfFile sets the length; the bytes up to it
    // read as zeros.
    const bool ok = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

bool WriteFileAsNamed(const std::string& utf8Path, const std::string& bytes) {
    const HANDLE file = CreateFileW((L"\\\\?\\" + Utf8ToWide(utf8Path)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // A short write counts as failure, since `written` must equal the full size.
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

// The result is dropped: a file that cannot be deleted goes unreported.
void RemoveFileAsNamed(const std::string& utf8Path) { DeleteFileW((L"\\\\?\\" + Utf8ToWide(utf8Path)).c_str()); }

std::string WindowsFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    // 0 means the call failed, and a length of MAX_PATH or more is the size the buffer would have
    // needed; both give "".
    return length == 0 || length >= MAX_PATH ? std::string() : WideToUtf8(std::wstring(folder, length));
}

bool Wow64Process() {
    BOOL wow64 = FALSE;
    // A failed IsWow64Process also gives false.
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

NativeFileSystem::NativeFileSystem() {
#if !defined(_WIN64)
    // Only 32-bit builds touch redirection; m_turnedOff records success so the destructor reverts
    // only what this object turned off, on the same thread.
    m_turnedOff = Wow64DisableWow64FsRedirection(&m_previous) != FALSE;
#endif
}

NativeFileSystem::~NativeFileSystem() {
#if !defined(_WIN64)
    if (m_turnedOff) Wow64RevertWow64FsRedirection(m_previous);
#endif
}

struct Process::State {
    PROCESS_INFORMATION process{};
    HANDLE input = nullptr;   // our end of its standard input
    HANDLE output = nullptr;  // our end of its standard output
};

Process::Process(const std::string& utf8Exe, const std::vector<std::string>& environment)
    : m_state(std::make_unique<State>()) {
    // Both pipes are made inheritable so the child can receive its ends; our ends lose inheritance
    // just below.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE childIn = nullptr, childOut = nullptr;
    // The child reads childIn and we write `input`; in the next pipe we read `output` and the
    // child writes childOut.
    CreatePipe(&childIn, &m_state->input, &inherit, 0);
    CreatePipe(&m_state->output, &childOut, &inherit, 0);
    // Without this the child would inherit our write end of its input and never see end of input
    // after CloseInput.
    SetHandleInformation(m_state->input, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(m_state->output, HANDLE_FLAG_INHERIT, 0);

    // This process's environment with the given variables added.
    std::wstring block;
    if (wchar_t* own = GetEnvironmentStringsW()) {
        // The block is NUL-terminated strings ended by an empty one; each is copied with its own
        // NUL, and the given variables follow.
        for (const wchar_t* p = own; *p; p += wcslen(p) + 1) block += std::wstring(p) + L'\0';
        FreeEnvironmentStringsW(own);
    }
    for (const std::string& variable : environment) block += Utf8ToWide(variable) + L'\0';
    // The extra NUL ends the whole block, as CREATE_UNICODE_ENVIRONMENT expects.
    block += L'\0';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // The exe is quoted so spaces in its path survive; CreateProcessW may write into the command
    // line, hence the mutable wstring.
    std::wstring commandLine = L"\"" + Utf8ToWide(utf8Exe) + L"\"";
    // The result is unchecked: if the start fails, hProcess stays null, which Wait and the
    // destructor test for.
    CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT, block.data(),
                   nullptr, &startup, &m_state->process);
    // Our copies of the child's ends are closed so that reads from `output` reach end of file once
    // the child exits.
    CloseHandle(childIn);
    CloseHandle(childOut);
}

Process::~Process() {
    // Closing input first lets a child that reads its input to the end exit, so the Wait below can
    // return.
    CloseInput();
    if (m_state->process.hProcess) {
        Wait();
        CloseHandle(m_state->process.hProcess);
        CloseHandle(m_state->process.hThread);
    }
    CloseHandle(m_state->output);
}

std::string Process::ReadLine() {
    std::string line;
    char c;
    DWORD n = 0;
    // One byte at a time until '\n', end of file or an error; '\r' is dropped, so "ok\r\n" and
    // "ok\n" both give "ok".
    while (ReadFile(m_state->output, &c, 1, &n, nullptr) && n == 1 && c != '\n')
        if (c != '\r') line += c;
    return line;
}

void Process::CloseInput() {
    if (m_state->input) CloseHandle(m_state->input);
    // Nulling makes a second call, and the destructor's call, do nothing.
    m_state->input = nullptr;
}

void Process::Kill() {
    // The exit code becomes 137; Wait then blocks until the process is really gone.
    TerminateProcess(m_state->process.hProcess, 137);
    Wait();
}

int Process::Wait() {
    // -1 when the process never started.
    if (!m_state->process.hProcess) return -1;
    WaitForSingleObject(m_state->process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(m_state->process.hProcess, &code);
    return static_cast<int>(code);
}

namespace {

std::string SidText(PSID sid) {
    wchar_t* text = nullptr;
    // On failure the result is empty; the system allocates the text, which LocalFree releases.
    if (!ConvertSidToStringSidW(sid, &text)) return {};
    std::string utf8 = WideToUtf8(text);
    LocalFree(text);
    return utf8;
}

}  // namespace

std::string AccountSid() {
    wchar_t user[256];
    DWORD userLength = 256;
    if (!GetUserNameW(user, &userLength)) return {};
    unsigned char sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sid;
    wchar_t domain[256];
    DWORD domainLength = 256;
    SID_NAME_USE use;
    // The name is looked up on the local computer; the domain it reports is not used.
    if (!LookupAccountNameW(nullptr, user, sid, &sidSize, domain, &domainLength, &use)) return {};
    return SidText(sid);
}

NamedObject::NamedObject(ObjectKind kind, const std::string& name, const std::string& sddl)
    : m_handle(0) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    // An SDDL string that does not parse leaves m_handle 0, so Made() is false.
    if (!sddl.empty() &&
        !ConvertStringSecurityDescriptorToSecurityDescriptorW(
            Utf8ToWide(sddl).c_str(), SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr))
        return;
    const std::wstring wide = Utf8ToWide(name);
    HANDLE made = nullptr;
    switch (kind) {
        case ObjectKind::event:
            // A manual-reset event, initially not signalled; below, an unowned mutex, a semaphore
            // of count 0 and maximum 1, and a 4096-byte mapping backed by the paging file.
            made = CreateEventW(&attributes, TRUE, FALSE, wide.c_str());
            break;
        case ObjectKind::mutex:
            made = CreateMutexW(&attributes, FALSE, wide.c_str());
            break;
        case ObjectKind::semaphore:
            made = CreateSemaphoreW(&attributes, 0, 1, wide.c_str());
            break;
        case ObjectKind::mapping:
            made = CreateFileMappingW(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0, 4096,
                                      wide.c_str());
            break;
    }
    // When the name exists, Create* opens that object and sets ERROR_ALREADY_EXISTS; dropping it
    // makes Made() false, so the test learns it did not take the name first.
    if (made && GetLastError() == ERROR_ALREADY_EXISTS) {  // someone else took the name first
        CloseHandle(made);
        made = nullptr;
    }
    m_handle = reinterpret_cast<std::intptr_t>(made);
    // With no SDDL the descriptor is null, and LocalFree of null does nothing.
    LocalFree(attributes.lpSecurityDescriptor);
}

NamedObject::~NamedObject() {
    if (m_handle) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

bool NamedObject::WriteFirstWord(std::int32_t value) {
    // Only a mapping can be viewed; for the other kinds MapViewOfFile fails and the result is
    // false.
    void* view =
        MapViewOfFile(reinterpret_cast<HANDLE>(m_handle), FILE_MAP_WRITE, 0, 0, sizeof value);
    if (!view) return false;
    std::memcpy(view, &value, sizeof value);
    UnmapViewOfFile(view);
    return true;
}

std::optional<MappingInfo> InspectMapping(const std::string& name) {
    const HANDLE mapping =
        OpenFileMappingW(FILE_MAP_READ | READ_CONTROL, FALSE, Utf8ToWide(name).c_str());
    if (!mapping) return std::nullopt;
    MappingInfo info{};
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof info.firstWord);
    PSID owner = nullptr;
    ACL* dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Both the view and the security information must be read; otherwise the cleanup below still
    // runs and nullopt follows.
    const bool read =
        view && GetSecurityInfo(mapping, SE_KERNEL_OBJECT,
                                OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                                nullptr, &dacl, nullptr, &descriptor) == ERROR_SUCCESS;
    if (read) {
        std::memcpy(&info.firstWord, view, sizeof info.firstWord);
        info.owner = SidText(owner);
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        info.daclProtected = GetSecurityDescriptorControl(descriptor, &control, &revision) &&
                             (control & SE_DACL_PROTECTED) != 0;
        // A null DACL leaves `aces` empty; a failing GetAce ends the list early.
        for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
            void* ace = nullptr;
            if (!GetAce(dacl, i, &ace)) break;
            const BYTE type = static_cast<const ACE_HEADER*>(ace)->AceType;
            std::string entry = "other";
            // Allowing and denying entries lay out their SID alike.
            if (type == ACCESS_ALLOWED_ACE_TYPE || type == ACCESS_DENIED_ACE_TYPE)
                entry = (type == ACCESS_ALLOWED_ACE_TYPE ? "allow " : "deny ") +
                        SidText(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart);
            info.aces.push_back(entry);
        }
    }
    // The owner and DACL point into `descriptor`, so this one free releases all three.
    LocalFree(descriptor);
    if (view) UnmapViewOfFile(view);
    CloseHandle(mapping);
    if (!read) return std::nullopt;
    return info;
}

std::vector<ControlInfo> Controls(void* dialog) {
    std::vector<ControlInfo> controls;
    // Only direct children are visited, in z-order.
    for (HWND child = GetWindow(static_cast<HWND>(dialog), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        RECT r{};
        GetWindowRect(child, &r);
        // The two POINTs of the RECT are mapped from screen coordinates into the dialog's client
        // area.
        MapWindowPoints(nullptr, static_cast<HWND>(dialog), reinterpret_cast<POINT*>(&r), 2);
        // The id 0xFFFF becomes -1; other ids are sign-extended through short, so 65534 gives -2.
        controls.push_back({child,
                            GetDlgCtrlID(child) == 0xFFFF
                                ? -1
                                : static_cast<int>(static_cast<short>(GetDlgCtrlID(child))),
                            WideToUtf8(className),
                            static_cast<std::uint32_t>(GetWindowLongW(child, GWL_STYLE)),
                            {static_cast<int>(r.left), static_cast<int>(r.top),
                             static_cast<int>(r.right), static_cast<int>(r.bottom)},
                            WindowText(child)});
    }
    return controls;
}

std::array<int, 2> DialogUnits(void* dialog) {
    // Mapping a 4 x 8 dialog-unit rectangle gives the pixel width and height of one pair of base
    // units.
    RECT r{0, 0, 4, 8};
    MapDialogRect(static_cast<HWND>(dialog), &r);
    return {static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

std::array<int, 4> MapDialogUnits(void* dialog, int x, int y, int cx, int cy) {
    RECT r{x, y, x + cx, y + cy};
    MapDialogRect(static_cast<HWND>(dialog), &r);
    return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)};
}

std::vector<int> TabOrder(void* dialog) {
    const auto hDlg = static_cast<HWND>(dialog);
    std::vector<int> ids;
    // A null control asks for the first tab stop.
    const HWND first = GetNextDlgTabItem(hDlg, nullptr, FALSE);
    for (HWND at = first; at != nullptr;) {
        ids.push_back(GetDlgCtrlID(at));
        at = GetNextDlgTabItem(hDlg, at, FALSE);
        // The walk ends on wrapping back to the first control; the size check caps the list at 33
        // ids when the walk never returns to it.
        if (at == first || ids.size() > 32) break;
    }
    return ids;
}

int DefaultButton(void* dialog) {
    const LRESULT id = SendMessageW(static_cast<HWND>(dialog), DM_GETDEFID, 0, 0);
    // The high word is DC_HASDEFID only when a default exists; otherwise 0 is returned.
    return HIWORD(id) == DC_HASDEFID ? LOWORD(id) : 0;
}

std::vector<std::pair<std::uintptr_t, std::string>> WindowMenu(void* window) {
    std::vector<std::pair<std::uintptr_t, std::string>> items;
    // FALSE reads the current window menu without resetting it.
    const HMENU menu = GetSystemMenu(static_cast<HWND>(window), FALSE);
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        // GetMenuItemID gives -1 for an item that opens a submenu; it is reported as 0 too.
        const UINT id = GetMenuItemID(menu, i);
        items.emplace_back(id == static_cast<UINT>(-1) ? 0 : id, WideToUtf8(text));
    }
    return items;
}

void DropFiles(void* window, const std::vector<std::string>& utf8Paths) {
    std::wstring list;
    // Each path keeps its NUL and one more ends the list, as DROPFILES expects.
    for (const std::string& path : utf8Paths) list += Utf8ToWide(path) + L'\0';
    list += L'\0';
    // GHND zeroes the memory, so the drop point and fNC stay 0.
    const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + list.size() * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset from the start of the structure to the list that follows it.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    SendMessageW(static_cast<HWND>(window), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);  // the receiver releases it
    // The program takes the files once the drop's message is done, as its
    // own later message.
    RunWaitingMessages();
}

namespace {

// For the life of the object the thread's keyboard state holds these keys
// down, as GetKeyState reads it.
class KeysHeld {
public:
    // Setting bit 0x80 marks a key down in this thread's own state only; no input is sent, and
    // each key must be 0 to 255.
    explicit KeysHeld(std::initializer_list<int> keys) {
        GetKeyboardState(m_before.data());
        std::array<BYTE, 256> held = m_before;
        for (int key : keys) held[static_cast<std::size_t>(key)] |= 0x80;
        SetKeyboardState(held.data());
    }
    // The whole earlier state is put back, including keys changed meanwhile.
    ~KeysHeld() { SetKeyboardState(m_before.data()); }
    KeysHeld(const KeysHeld&) = delete;
    KeysHeld& operator=(const KeysHeld&) = delete;

private:
    std::array<BYTE, 256> m_before{};
};

// A message of the keyboard as the dialog's modal loop takes it, the focus
// moved to `focus` first by the dialog manager's own focus move (which makes
// a focused push button the default).
void ThroughDialogManager(void* dialog, void* focus, UINT type, WPARAM wParam) {
    // lParam TRUE makes wParam the window to focus.
    SendMessageW(static_cast<HWND>(dialog), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
    // The fields are window, message, wParam, lParam (a repeat count of 1), time and point.
    MSG message{static_cast<HWND>(focus), type, wParam, 1, 0, {}};
    IsDialogMessageW(static_cast<HWND>(dialog), &message);
    // What the key posts (an edit hands Enter on to the default button) goes
    // through the dialog manager too, as in the dialog's own modal loop.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsDialogMessageW(static_cast<HWND>(dialog), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

void PressDialogKey(void* dialog, void* focus, unsigned virtualKey, bool shift) {
    if (!shift) return ThroughDialogManager(dialog, focus, WM_KEYDOWN, virtualKey);
    // Both the generic and the left Shift are set, so code that asks for either sees it down.
    const KeysHeld held{VK_SHIFT, VK_LSHIFT};
    ThroughDialogManager(dialog, focus, WM_KEYDOWN, virtualKey);
}

void PressAltCharacter(void* dialog, void* focus, wchar_t character) {
    // VK_MENU marks Alt down, which a mnemonic sent as WM_SYSCHAR is looked up with.
    const KeysHeld held{VK_MENU, VK_LMENU};
    ThroughDialogManager(dialog, focus, WM_SYSCHAR, character);
}

void* Focus() { return GetFocus(); }

void PaintNow(void* window) {
    // RDW_UPDATENOW paints before the call returns.
    RedrawWindow(static_cast<HWND>(window), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

namespace {

// The box that AnswerNextBox waits for.
struct BoxWait {
    HWND shownOver = nullptr;  // a dialog already up, not the box
    bool ok = true;
    std::string* shownText = nullptr;
    UINT_PTR timer = 0;
};
// Only one wait at a time: a second AnswerNextBox overwrites the first.
BoxWait g_boxWait;

BOOL CALLBACK AnswerIfBox(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    // #32770 is the dialog class, shared by message boxes and other dialogs, so any other visible
    // dialog of this thread is taken for the box.
    if (window == g_boxWait.shownOver || std::wstring_view(className) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    constexpr int kBoxText = 0xFFFF;  // the message box's text static
    wchar_t text[1024] = {};
    GetDlgItemTextW(window, kBoxText, text, 1024);
    *g_boxWait.shownText = WideToUtf8(text);
    KillTimer(nullptr, g_boxWait.timer);
    // Posting lets the box's own modal loop take the answer and close it; returning FALSE then
    // stops the enumeration.
    PostMessageW(window, WM_COMMAND, g_boxWait.ok ? IDOK : IDCANCEL, 0);
    g_boxWait = {};
    return FALSE;
}

// Every 20 ms, while a loop on this thread dispatches WM_TIMER, this thread's top-level windows
// are searched for the box.
void CALLBACK LookForBox(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), AnswerIfBox, 0); }

}  // namespace

void AnswerNextBox(void* shownOver, bool ok, std::string* shownText) {
    g_boxWait = {static_cast<HWND>(shownOver), ok, shownText, 0};
    // With no window, SetTimer makes a thread timer and returns the new id, kept for KillTimer.
    g_boxWait.timer = SetTimer(nullptr, 0, 20, LookForBox);
}

void RunWaitingMessages() {
    MSG message;
    // Returns as soon as the queue is empty; it never waits for a message.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::string WindowText(void* window) {
    const auto hWnd = static_cast<HWND>(window);
    // One extra character holds the terminator; the text is then cut to what GetWindowTextW
    // actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return WideToUtf8(text);
}

std::intptr_t Send(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    return SendMessageW(static_cast<HWND>(window), message, wParam, lParam);
}

int SystemIconSize(void* window, bool small) {
    const int metric = small ? SM_CXSMICON : SM_CXICON;
    // With no window, the size for the system DPI is used.
    return window ? GetSystemMetricsForDpi(metric, GetDpiForWindow(static_cast<HWND>(window)))
                  : GetSystemMetrics(metric);
}

std::array<int, 2> IconSize(std::intptr_t icon) {
    ICONINFO parts{};
    // GetIconInfo makes bitmaps that the caller must delete, as done below.
    if (icon == 0 || !GetIconInfo(reinterpret_cast<HICON>(icon), &parts)) return {0, 0};
    BITMAP bitmap{};
    GetObjectW(parts.hbmColor ? parts.hbmColor : parts.hbmMask, sizeof bitmap, &bitmap);
    if (parts.hbmColor) DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    // A monochrome icon's mask holds the AND and XOR halves one above the other.
    return {static_cast<int>(bitmap.bmWidth),
            static_cast<int>(parts.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2)};
}

}  // namespace winsupport
