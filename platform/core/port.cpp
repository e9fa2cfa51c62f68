// The installed port, the one that stands in until a port is installed (it
// makes no windows, so DoModal returns -1, and reports boxes on stderr), and
// what a port may read of the core's windows and bind to them.
#include "platform/port.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/core/internal/geometry.h"
#include "platform/core/internal/natives.h"
#include "platform/core/internal/window_handle.h"

namespace platform {
namespace {

// Every call does nothing or answers with an empty value; DoRunModalDialog returns false without
// calling the initialiser, so no natives are ever bound while it is installed.
class NoDesktop final : public Port {
public:
    bool DoRunModalDialog(const DialogDescription&, HWND, const std::function<bool(const DialogNatives&)>&) override {
        return false;
    }
    void EndModal(HWND) override {}
    void DestroyDialogWindow(HWND) override {}
    void SetText(HWND, std::string_view) override {}
    void AppendText(HWND, std::string_view) override {}
    void CaretToStart(HWND) override {}
    std::string GetText(HWND) override { return {}; }
    void SetIcon(HWND, HICON) override {}
    void SetBackground(HWND, Background) override {}
    void SetFocus(HWND) override {}
    bool IsIconic(HWND) override { return false; }
    Rect ClientRect(HWND) override { return {0, 0, 0, 0}; }
    Rect WindowRect(HWND) override { return {0, 0, 0, 0}; }
    Rect WorkArea(HWND) override { return {0, 0, 0, 0}; }
    void MoveWindow(HWND, int, int) override {}
    void BeginMove(HWND) override {}
    void WindowMenuChanged(HWND, const std::vector<MenuEntry>&) override {}
    Size IconSize(HWND) override { return {32, 32}; }
    FontMeasures MeasureFont(std::string_view, int) override { return {0, 0}; }
    void Post(HWND, std::function<void()>) override {}
    void DoRunMessageLoop() override {}
    // Whatever the box's buttons, the answer is Ok, so a question box reads as accepted.
    BoxAnswer DoMessageBox(const BoxRequest& box) override {
        std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
        return BoxAnswer::Ok;
    }
    std::optional<std::string> DoChooseFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<UINT_PTR> DoPopupMenu(HWND, const std::vector<MenuEntry>&, Point) override { return std::nullopt; }
};

NoDesktop g_noDesktop;
// Null until InstallPort sets it; ThePort then falls back to g_noDesktop.
Port* g_port = nullptr;

// The layer's window of each bound desktop window.
std::unordered_map<const void*, HWND>& WindowsOfNatives() {
    // Keyed by the native pointer; BindNative and Unbind keep it the reverse of each record's
    // native field.
    static std::unordered_map<const void*, HWND> windows;
    return windows;
}

// Every window record while it lives; never destroyed, so that a record
// that outlives the program's end can still leave it.
std::unordered_set<HWND>& LiveRecords() {
    static auto* records = new std::unordered_set<HWND>;
    return *records;
}

// Drops the map's entry for the window's current native before clearing it, so WindowOfNative no
// longer finds this window through it.
void Unbind(HWND hWnd) {
    if (hWnd->native) WindowsOfNatives().erase(hWnd->native);
    hWnd->native = nullptr;
}

}  // namespace

RECT ToFramework(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Rect ToPort(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

Port& ThePort() { return g_port ? *g_port : g_noDesktop; }

Port* InstallPort(Port* port) { return std::exchange(g_port, port); }

// Dialogs are checked first; any window that is neither a Button nor an Edit counts as Static.
WindowKind KindOf(HWND hWnd) {
    if (hWnd->IsDialog()) return WindowKind::Dialog;
    if (IsClass(hWnd, "Button")) return WindowKind::Button;
    if (IsClass(hWnd, "Edit")) return WindowKind::Edit;
    return WindowKind::Static;
}
HWND DialogOf(HWND hWnd) { return hWnd ? hWnd->dialog : nullptr; }

// Unbinding first removes the old native's entry; a null native leaves the window unbound.
void BindNative(HWND hWnd, void* native) {
    Unbind(hWnd);
    hWnd->native = native;
    if (native) WindowsOfNatives()[native] = hWnd;
}

// Pairs controls with natives by index and stops at the shorter list: with five controls and three
// natives, the last two keep whatever binding they had.
void BindNatives(HWND dialog, const DialogNatives& natives) {
    BindNative(dialog, natives.dialog);
    const std::vector<HWND__*>& controls = dialog->controlHandles;
    for (std::size_t i = 0; i < controls.size() && i < natives.controls.size(); ++i)
        BindNative(controls[i], natives.controls[i]);
}

void RecordLives(HWND hWnd, bool lives) {
    if (lives)
        LiveRecords().insert(hWnd);
    else
        LiveRecords().erase(hWnd);
}

// Scans every live record for one whose wnd matches; a null window gives nullptr.
HWND RecordOf(const CWnd* wnd) {
    if (wnd == nullptr) return nullptr;
    for (HWND record : LiveRecords())
        if (record->wnd == wnd) return record;
    return nullptr;
}

void* NativeOf(HWND hWnd) { return hWnd ? hWnd->native : nullptr; }

HWND WindowOfNative(const void* native) {
    const auto& windows = WindowsOfNatives();
    const auto it = windows.find(native);
    return it == windows.end() ? nullptr : it->second;
}

// Leaves the dialog and each of its controls with a null native and no map entry.
void ForgetNatives(HWND dialog) {
    Unbind(dialog);
    for (HWND control : dialog->controlHandles) Unbind(control);
}

}  // namespace platform
