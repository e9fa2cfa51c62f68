// The installed port, and the one that stands in until a port is installed:
// it makes no windows (so DoModal returns -1) and reports boxes on stderr.
#include "platform/port.h"

#include <cstdio>
#include <utility>

#include "platform/codepage.h"

namespace platform {
namespace {

// Each window call does nothing and reports failure, false or an empty value, so no dialog window
// is ever made and a modal run ends at once.
class NoDesktop final : public Port {
public:
    bool RunModalDialog(HWND, const DialogTemplate&, HWND, const std::function<bool()>&) override { return false; }
    bool CreateDialogWindow(HWND, const DialogTemplate&, HWND) override { return false; }
    void EndDialogWindow(HWND) override {}
    void DestroyDialogWindow(HWND) override {}
    void SetText(HWND, std::string_view) override {}
    void AppendText(HWND, std::string_view) override {}
    std::string GetText(HWND) override { return {}; }
    void SetIcon(HWND, HICON) override {}
    void SetBackground(HWND, HBRUSH) override {}
    void SetFocus(HWND) override {}
    bool IsIconic(HWND) override { return false; }
    RECT ClientRect(HWND) override { return {0, 0, 0, 0}; }
    RECT WindowRect(HWND) override { return {0, 0, 0, 0}; }
    RECT WorkArea(HWND) override { return {0, 0, 0, 0}; }
    void MoveWindow(HWND, int, int) override {}
    void ShowWindow(HWND) override {}
    LRESULT DefaultHandling(HWND, UINT, WPARAM, LPARAM) override { return 0; }
    void WindowMenuChanged(HWND) override {}
    void Post(HWND, std::function<void()>) override {}
    void RunMessageLoop() override {}
    // Caption and text go through NarrowToUtf8 and are printed as "caption: text"; the answer is
    // always IDOK, as if the user confirmed, so code waiting on a box goes on.
    int MessageBox(HWND, std::string_view text, std::string_view caption, UINT) override {
        std::fprintf(stderr, "%s: %s\n", NarrowToUtf8(caption).c_str(), NarrowToUtf8(text).c_str());
        return IDOK;
    }
    std::optional<std::string> ChooseFile(HWND, BOOL, DWORD) override { return std::nullopt; }
    std::optional<UINT_PTR> TrackPopupMenu(HWND, const std::vector<MenuItem>&, POINT) override { return std::nullopt; }
    void* BeginPaint(HWND) override { return nullptr; }
    void EndPaint(void*) override {}
    void DrawIcon(HDC, int, int, HICON) override {}
    void EraseBackground(HDC) override {}
};

// A static object, so ThePort can return a reference to it before any port is installed or after
// InstallPort(nullptr).
NoDesktop g_noDesktop;
Port* g_port = nullptr;

}  // namespace

// Without a desktop only the icon width and height are known, 32 pixels each; any other index
// gives 0.
int Port::SystemMetric(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

Port& ThePort() { return g_port ? *g_port : g_noDesktop; }

// std::exchange stores port and returns the previous one (nullptr if none), so a caller can
// reinstall it later.
Port* InstallPort(Port* port) { return std::exchange(g_port, port); }

}  // namespace platform
