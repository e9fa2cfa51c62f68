#include "platform/win32/desktop.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <map>
#include <mutex>

namespace platform::win32::desktop {
namespace {

HWND W(Handle window) { return static_cast<HWND>(window); }

Rect ToRect(const RECT& r) { return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom)}; }

constexpr UINT kWake = WM_APP + 1;

// The shell's and the common dialogs' libraries (and what they pull in) are
// loaded when first needed, by a drop or by Browse, not at every start; so
// are functions that older systems lack (nullptr there).
template <typename Function>
Function Later(const wchar_t* library, const char* name) {
    const HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// Messages whose result a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_QUERYDRAGICON:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            return true;
        default:
            return false;
    }
}

// The port's dialogs that are up on this thread, with their sinks.
std::map<HWND, MessageSink*>& Dialogs() {
    thread_local std::map<HWND, MessageSink*> dialogs;
    return dialogs;
}

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        Dialogs()[window] = reinterpret_cast<MessageSink*>(lParam);
    }
    auto* sink = reinterpret_cast<MessageSink*>(GetWindowLongPtrW(window, DWLP_USER));
    if (sink == nullptr) return FALSE;  // before WM_INITDIALOG: the system's own
    std::intptr_t result = 0;
    const bool taken = sink->OnMessage(window, message, wParam, lParam, &result);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, DWLP_USER, 0);
        Dialogs().erase(window);
    }
    if (!taken) return FALSE;
    if (ReturnsDirectly(message)) return static_cast<INT_PTR>(result);
    SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

// The system's large or small icon size for the window's DPI: per monitor
// from Windows 10 1607 on, the system DPI's before it.
int IconSize(Handle window, bool small) {
    static const auto forDpi =
        Later<decltype(&GetSystemMetricsForDpi)>(L"user32.dll", "GetSystemMetricsForDpi");
    static const auto dpiOf = Later<decltype(&GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow");
    const int metric = small ? SM_CXSMICON : SM_CXICON;
    const UINT dpi = window && dpiOf ? dpiOf(W(window)) : 0;
    return forDpi && dpi ? forDpi(metric, dpi) : GetSystemMetrics(metric);
}

// The dialog manager asks the thread's message filters first about every
// message of a modal loop (IsDialogMessage's MSGF_DIALOGBOX): the keys whose
// effect the core decides are handed to the sink of the port's dialog they
// are typed in, and what it takes the dialog manager never sees.
bool TakeDialogKey(const MSG& message) {
    const auto dialog = Dialogs().find(GetAncestor(message.hwnd, GA_ROOT));
    if (dialog == Dialogs().end()) return false;
    const auto held = [](int key) { return GetKeyState(key) < 0; };
    switch (message.message) {
        case WM_KEYDOWN:
            if (message.wParam != VK_TAB || held(VK_CONTROL) || held(VK_MENU)) return false;
            return dialog->second->OnTab(message.hwnd, held(VK_SHIFT));
        case WM_CHAR:
        case WM_SYSCHAR: {
            // Control characters are keys of their own; a character outside the
            // basic plane, which comes in two halves, has no access key here.
            const auto unit = static_cast<char32_t>(message.wParam);
            if (unit < 0x20 || unit == 0x7F || (unit >= 0xD800 && unit < 0xE000)) return false;
            return dialog->second->OnCharacter(message.hwnd, unit, message.message == WM_SYSCHAR);
        }
        default:
            return false;
    }
}

LRESULT CALLBACK DialogKeyFilter(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX && lParam != 0 &&
        TakeDialogKey(*reinterpret_cast<const MSG*>(lParam)))
        return TRUE;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The filter is the thread's while any of its modal runs is on.
class DialogKeysFiltered {
public:
    DialogKeysFiltered() {
        if (s_runs++ == 0)
            s_hook =
                SetWindowsHookExW(WH_MSGFILTER, DialogKeyFilter, nullptr, GetCurrentThreadId());
    }
    ~DialogKeysFiltered() {
        if (--s_runs == 0 && s_hook) UnhookWindowsHookEx(s_hook);
    }
    DialogKeysFiltered(const DialogKeysFiltered&) = delete;
    DialogKeysFiltered& operator=(const DialogKeysFiltered&) = delete;

private:
    static thread_local int s_runs;
    static thread_local HHOOK s_hook;
};
thread_local int DialogKeysFiltered::s_runs = 0;
thread_local HHOOK DialogKeysFiltered::s_hook = nullptr;

}  // namespace

bool RunModal(unsigned templateId, Handle owner, MessageSink* sink) {
    const DialogKeysFiltered keys;
    const INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), W(owner),
                                           DialogProcedure, reinterpret_cast<LPARAM>(sink));
    return result != -1;
}

void EndModal(Handle dialog) { EndDialog(W(dialog), 0); }

std::vector<Handle> Controls(Handle dialog) {
    std::vector<Handle> controls;
    for (HWND child = GetWindow(W(dialog), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

void Wake(Handle dialog) { PostMessageW(W(dialog), kWake, 0, 0); }
unsigned WakeMessage() { return kWake; }

void RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    return utf8;
}

void SetText(Handle window, const std::wstring& text) { SetWindowTextW(W(window), text.c_str()); }

std::wstring GetText(Handle window) {
    const int length = GetWindowTextLengthW(W(window));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(W(window), text.data(), length + 1)));
    return text;
}

void AppendEditText(Handle edit, const std::wstring& tail) {
    const LRESULT end = SendMessageW(W(edit), WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(W(edit), EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageW(W(edit), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(tail.c_str()));
}

void CaretToStart(Handle edit) {
    SendMessageW(W(edit), EM_SETSEL, 0, 0);
    SendMessageW(W(edit), WM_VSCROLL, SB_TOP, 0);
    SendMessageW(W(edit), WM_HSCROLL, SB_LEFT, 0);
}

void LiftEditLimit(Handle edit) { SendMessageW(W(edit), EM_SETLIMITTEXT, 0, 0); }

void SetFocus(Handle window) { ::SetFocus(W(window)); }

void MoveDialogFocus(Handle control) {
    const HWND dialog = GetParent(W(control));
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    SendMessageW(dialog, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}
bool IsIconic(Handle window) { return ::IsIconic(W(window)) != FALSE; }

Rect ClientRect(Handle window) {
    RECT r{};
    GetClientRect(W(window), &r);
    return ToRect(r);
}

Rect WindowRect(Handle window) {
    RECT r{};
    GetWindowRect(W(window), &r);
    return ToRect(r);
}

Rect WorkArea(Handle window) {
    const HMONITOR monitor = window ? MonitorFromWindow(W(window), MONITOR_DEFAULTTONEAREST)
                                    : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return ToRect(info.rcWork);
}

void MoveTo(Handle window, int x, int y) {
    SetWindowPos(W(window), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The system's own move: the window follows the pointer, or the arrow keys.
void BeginMove(Handle window) { DefWindowProcW(W(window), WM_SYSCOMMAND, SC_MOVE, 0); }

int IconPixels(Handle window) { return IconSize(window, false); }

std::array<int, 2> MeasureFont(const std::wstring& face, int pointSize) {
    const HDC screen = GetDC(nullptr);
    const int height = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    const HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
    const HGDIOBJ previous = SelectObject(screen, font);
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    ::SIZE extent{};
    GetTextExtentPoint32W(screen, kLetters, 52, &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, previous);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return {static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
}

// Loaded once per size and kept, as shared icons are, but not with
// LR_SHARED: the system keeps one shared icon per image of the group, made
// at the size first asked for, and hands it out for any size that image is
// nearest to (the small icon, loaded first, became the large one too).
Icon LoadIconResource(unsigned id, Handle window, bool small) {
    const int size = IconSize(window, small);
    static std::map<std::pair<unsigned, int>, HICON> icons;
    static std::mutex guard;
    const std::lock_guard lock(guard);
    HICON& icon = icons[{id, size}];
    if (icon == nullptr)
        icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
    return icon;
}

void SetIcons(Handle window, Icon big, Icon small) {
    DefWindowProcW(W(window), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    DefWindowProcW(W(window), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void SetStaticIcon(Handle control, Icon icon) {
    SendMessageW(W(control), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}

Brush SolidBrush(std::uint32_t rgb) {
    static std::map<std::uint32_t, HBRUSH> brushes;
    static std::mutex guard;
    const std::lock_guard lock(guard);
    HBRUSH& brush = brushes[rgb];
    if (brush == nullptr) brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    return brush;
}

void ResetWindowMenu(Handle window) { GetSystemMenu(W(window), TRUE); }

namespace {

void AppendItem(HMENU menu, const MenuItem& item) {
    if (item.separator)
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    else
        AppendMenuW(menu, MF_STRING, item.id, item.label.c_str());
}

}  // namespace

void AppendWindowMenu(Handle window, const MenuItem& item) {
    if (HMENU menu = GetSystemMenu(W(window), FALSE)) AppendItem(menu, item);
}

std::optional<std::uintptr_t> TrackPopup(Handle owner, const std::vector<MenuItem>& items, int x, int y) {
    const HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : items) AppendItem(menu, item);
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, W(owner), nullptr);
    DestroyMenu(menu);
    if (chosen == 0) return std::nullopt;
    return static_cast<std::uintptr_t>(chosen);
}

namespace {

// The paths of a drop's list (each ends with a NUL, the list with another),
// read once from start to end, never past `end`.
template <typename Char>
std::vector<std::wstring> DropListPaths(const Char* p, const Char* end) {
    std::vector<std::wstring> files;
    while (p < end && *p != 0) {
        const Char* start = p;
        while (p < end && *p != 0) ++p;
        if constexpr (sizeof(Char) == sizeof(wchar_t)) {
            files.emplace_back(start, p);
        } else {  // a list in the system's code page, as old programs drop it
            const int n = MultiByteToWideChar(CP_ACP, 0, start, static_cast<int>(p - start), nullptr, 0);
            std::wstring path(static_cast<std::size_t>(n), L'\0');
            MultiByteToWideChar(CP_ACP, 0, start, static_cast<int>(p - start), path.data(), n);
            files.push_back(std::move(path));
        }
        ++p;
    }
    return files;
}

}  // namespace

// The drop's list is walked once: DragQueryFileW finds the i-th path by
// walking from the first, so fetching every path through it costs the
// square of the drop (10,000 files: about 2 s under Wine).
std::vector<std::wstring> TakeDroppedFiles(std::uintptr_t drop) {
    static const auto finish = Later<decltype(&DragFinish)>(L"shell32.dll", "DragFinish");
    const auto hDrop = reinterpret_cast<HDROP>(drop);
    std::vector<std::wstring> files;
    const SIZE_T size = GlobalSize(hDrop);
    if (const auto* head = static_cast<const DROPFILES*>(GlobalLock(hDrop))) {
        if (size >= sizeof(DROPFILES) && head->pFiles >= sizeof(DROPFILES) && head->pFiles < size) {
            const auto* bytes = reinterpret_cast<const char*>(head);
            if (head->fWide)
                files = DropListPaths(reinterpret_cast<const wchar_t*>(bytes + head->pFiles),
                                      reinterpret_cast<const wchar_t*>(bytes + head->pFiles + (size - head->pFiles) / 2 * 2));
            else
                files = DropListPaths(bytes + head->pFiles, bytes + size);
        }
        GlobalUnlock(hDrop);
    }
    if (finish) finish(hDrop);
    return files;
}

namespace {

UINT IconFlag(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop: return MB_ICONHAND;
    case BoxIcon::Question: return MB_ICONQUESTION;
    case BoxIcon::Exclamation: return MB_ICONEXCLAMATION;
    case BoxIcon::Information: return MB_ICONASTERISK;
    case BoxIcon::None: break;
    }
    return 0;
}

}  // namespace

bool ShowMessageBox(Handle owner, const std::wstring& text, const std::wstring& caption, const BoxStyle& style) {
    UINT type = IconFlag(style.icon) | (style.okCancel ? MB_OKCANCEL : MB_OK);
    if (style.systemModal) type |= MB_SYSTEMMODAL;
    return MessageBoxW(W(owner), text.c_str(), caption.c_str(), type) != IDCANCEL;
}

std::optional<std::wstring> ChooseFile(Handle owner, bool open, bool hideReadOnly, bool overwritePrompt) {
    std::wstring file(32768, L'\0');  // room for a long path
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = W(owner);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_EXPLORER | (hideReadOnly ? OFN_HIDEREADONLY : 0) | (overwritePrompt ? OFN_OVERWRITEPROMPT : 0);
    static const auto openFile = Later<decltype(&GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    static const auto saveFile = Later<decltype(&GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
    const auto run = open ? openFile : saveFile;
    const BOOL chosen = run ? run(&dialog) : FALSE;
    if (!chosen) return std::nullopt;
    file.resize(wcslen(file.c_str()));
    return file;
}

namespace {

struct Paint {
    HWND window;
    PAINTSTRUCT paint;
};

}  // namespace

void* BeginPaint(Handle window) {
    auto* paint = new Paint{W(window), {}};
    ::BeginPaint(paint->window, &paint->paint);
    return paint;
}

void EndPaint(void* paint) {
    auto* p = static_cast<Paint*>(paint);
    ::EndPaint(p->window, &p->paint);
    delete p;
}

void DrawIconAt(void* paint, int x, int y, Icon icon) { DrawIcon(static_cast<Paint*>(paint)->paint.hdc, x, y, static_cast<HICON>(icon)); }

void EraseIconBackground(void* paint, Handle window) {
    DefWindowProcW(W(window), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(static_cast<Paint*>(paint)->paint.hdc), 0);
}

void InitialiseCommonControls() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

}  // namespace platform::win32::desktop
