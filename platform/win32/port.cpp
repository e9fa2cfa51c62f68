// The Win32 port: the core's windows are the system's own dialogs, made by
// its dialog manager from the layer's templates; the system's messages reach
// the core's dispatch, and what the core leaves alone the system handles.
#include "platform/win32/port.h"

#include "platform/win32/entry.h"

#include <deque>
#include <map>
#include <memory>

#include "platform/app.h"
#include "platform/codepage.h"
#include "platform/icon_handle.h"
#include "platform/uri_list.h"
#include "platform/win32/desktop.h"
#include "platform/win32/dialog_template.h"
#include "platform/window_handle.h"
#include "platform/win32/services/api.h"

namespace platform::win32 {
namespace {

using desktop::Window;

// The system's control-colour messages, each with the control type the core asks with.
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_NCDESTROY = 0x0082;

std::wstring Wide(std::string_view narrow) { return services::Utf8ToWide(NarrowToUtf8(narrow)); }
std::string Narrow(const std::wstring& wide) { return Utf8ToNarrow(services::WideToUtf8(wide)); }
Window NativeOf(HWND hWnd) { return hWnd ? hWnd->native : nullptr; }
RECT ToRect(const desktop::Rect& r) { return {r[0], r[1], r[2], r[3]}; }

// The system's icon for the layer's, at the large or small size for the window's DPI.
desktop::Icon SystemIcon(HICON icon, Window window, bool small) {
    return icon ? desktop::LoadIconResource(icon->resource.id, window, small) : nullptr;
}

// One dialog's window procedure, as the port sees it.
class DialogSink final : public desktop::MessageSink {
public:
    DialogSink(HWND dialog, const DialogTemplate& tmpl, std::function<bool()> initialise)
        : m_dialog(dialog), m_initialise(std::move(initialise)) {
        for (std::size_t i = 0; i < tmpl.items.size(); ++i)
            if (tmpl.items[i].textResource != 0)
                m_iconControls.emplace_back(i, tmpl.items[i].textResource);
    }

    bool OnMessage(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t* result) override;

    // The system's message being handled now: default handling of this very
    // message is left to the system's dialog manager once the core returns.
    bool IsCurrent(UINT message, WPARAM wParam, LPARAM lParam) const {
        return m_current && m_current->message == message && m_current->wParam == wParam && m_current->lParam == lParam;
    }
    void LeaveToSystem() { m_leftToSystem = true; }
    std::deque<std::function<void()>> posted;
    std::map<HWND, HBRUSH> backgrounds;

private:
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    HWND ControlOf(Window native) const {
        for (const auto& control : m_dialog->controls)
            if (control->handle.native == native) return &control->handle;
        return native == m_dialog->native ? m_dialog : nullptr;
    }
    void Bind(Window window) {
        m_dialog->native = window;
        const std::vector<Window> natives = desktop::Controls(window);
        for (std::size_t i = 0; i < m_dialog->controls.size() && i < natives.size(); ++i) {
            HWND control = &m_dialog->controls[i]->handle;
            control->native = natives[i];
            if (IsClass(control, "Edit")) desktop::LiftEditLimit(natives[i]);
        }
        // The dialog manager loads an SS_ICON's icon at the system DPI's size,
        // and through the system's shared icons, which hand out whatever size
        // of that image was loaded first: the icon is set again at the size
        // for the dialog's DPI.
        for (const auto& [index, id] : m_iconControls) {
            if (index >= natives.size()) continue;
            if (desktop::Icon icon = desktop::LoadIconResource(id, window, false))
                desktop::SetStaticIcon(natives[index], icon);
        }
    }
    void Unbind() {
        m_dialog->native = nullptr;
        for (const auto& control : m_dialog->controls) control->handle.native = nullptr;
        posted.clear();
    }
    // Sends a message to the core; false when the core left it to the system.
    bool ToCore(UINT message, WPARAM wParam, LPARAM lParam, std::intptr_t* result) {
        const CurrentMessage current{message, wParam, lParam};
        const CurrentMessage* outer = m_current;
        const bool outerLeft = m_leftToSystem;
        m_current = &current;
        m_leftToSystem = false;
        *result = Dispatch(m_dialog, message, wParam, lParam);
        const bool taken = !m_leftToSystem;
        m_current = outer;
        m_leftToSystem = outerLeft;
        return taken;
    }

    HWND m_dialog;
    std::function<bool()> m_initialise;
    std::vector<std::pair<std::size_t, UINT>> m_iconControls;  // template index, icon resource
    const CurrentMessage* m_current = nullptr;
    bool m_leftToSystem = false;
};

class Win32Port final : public Port {
public:
    bool RunModalDialog(HWND dialog, const DialogTemplate& tmpl, HWND owner,
                        const std::function<bool()>& initialise) override {
        DialogSink& sink = NewSink(dialog, tmpl, initialise);
        return desktop::RunModal(ExtendedTemplate(tmpl), NativeOf(owner), &sink);
    }
    bool CreateDialogWindow(HWND dialog, const DialogTemplate& tmpl, HWND owner) override {
        DialogSink& sink = NewSink(dialog, tmpl, nullptr);
        return desktop::CreateModeless(ExtendedTemplate(tmpl), NativeOf(owner), &sink) != nullptr;
    }
    void ShowWindow(HWND dialog) override {
        if (Window w = NativeOf(dialog)) desktop::Show(w);
    }
    void EndDialogWindow(HWND dialog) override {
        Window w = NativeOf(dialog);
        if (w == nullptr) return;
        if (dialog->modal)
            desktop::EndModal(w);
        else
            desktop::Hide(w);
    }
    void DestroyDialogWindow(HWND dialog) override {
        if (Window w = NativeOf(dialog)) desktop::Destroy(w);  // a modeless one; a modal run's is gone already
        m_sinks.erase(dialog);
    }
    void SetText(HWND hWnd, std::string_view narrow) override {
        if (Window w = NativeOf(hWnd)) desktop::SetText(w, Wide(narrow));
    }
    void AppendText(HWND edit, std::string_view narrowTail) override {
        if (Window w = NativeOf(edit)) desktop::AppendEditText(w, Wide(narrowTail));
    }
    std::string GetText(HWND hWnd) override {
        Window w = NativeOf(hWnd);
        return w ? Narrow(desktop::GetText(w)) : std::string();
    }
    void SetIcon(HWND dialog, HICON icon) override {
        if (Window w = NativeOf(dialog))
            desktop::SetIcons(w, SystemIcon(icon, w, false), SystemIcon(icon, w, true));
    }
    // The brush is given back when the system asks for the control's colours.
    void SetBackground(HWND hWnd, HBRUSH brush) override {
        if (DialogSink* sink = SinkOf(hWnd->dialog)) sink->backgrounds[hWnd] = brush;
    }
    void SetFocus(HWND hWnd) override {
        if (Window w = NativeOf(hWnd)) desktop::SetFocus(w);
    }
    bool IsIconic(HWND hWnd) override { return NativeOf(hWnd) && desktop::IsIconic(NativeOf(hWnd)); }
    RECT ClientRect(HWND hWnd) override { return NativeOf(hWnd) ? ToRect(desktop::ClientRect(NativeOf(hWnd))) : RECT{}; }
    RECT WindowRect(HWND hWnd) override { return NativeOf(hWnd) ? ToRect(desktop::WindowRect(NativeOf(hWnd))) : RECT{}; }
    RECT WorkArea(HWND hWnd) override { return ToRect(desktop::WorkArea(NativeOf(hWnd))); }
    void MoveWindow(HWND hWnd, int x, int y) override {
        if (Window w = NativeOf(hWnd)) desktop::MoveTo(w, x, y);
    }
    // Within the system's own message, its dialog manager takes over once the
    // core returns. Of the messages the program sends itself, only window-menu
    // commands mean the same to the system (the others carry the layer's
    // objects): they go to the system now.
    LRESULT DefaultHandling(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        DialogSink* sink = SinkOf(hWnd->dialog);
        if (sink && hWnd->IsDialog() && sink->IsCurrent(message, wParam, lParam)) {
            sink->LeaveToSystem();
            return 0;
        }
        Window w = NativeOf(hWnd);
        return w && message == WM_SYSCOMMAND ? desktop::SystemDefault(w, message, wParam, lParam) : 0;
    }
    // The system's window menu, then the program's items after it.
    void WindowMenuChanged(HWND dialog) override {
        Window w = NativeOf(dialog);
        if (w == nullptr || !dialog->windowMenu) return;
        desktop::ResetWindowMenu(w);
        for (const MenuItem& item : dialog->windowMenu->items)
            if (item.layerWord == nullptr) desktop::AppendWindowMenu(w, item.flags, item.id, Wide(item.text));
    }
    void Post(HWND window, std::function<void()> task) override {
        DialogSink* sink = SinkOf(window ? window->dialog : nullptr);
        if (sink == nullptr || NativeOf(window) == nullptr) return;
        sink->posted.push_back(std::move(task));
        desktop::Wake(NativeOf(window->dialog));
    }
    void RunMessageLoop() override { desktop::RunMessageLoop(); }
    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override {
        return desktop::ShowMessageBox(NativeOf(owner ? owner->dialog : nullptr), Wide(text), Wide(caption), type);
    }
    std::optional<std::string> ChooseFile(HWND owner, BOOL open, DWORD flags) override {
        const auto chosen = desktop::ChooseFile(NativeOf(owner ? owner->dialog : nullptr), open != FALSE, flags);
        if (!chosen) return std::nullopt;
        return Narrow(*chosen);
    }
    std::optional<UINT_PTR> TrackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT screen) override {
        std::vector<std::tuple<unsigned, std::uintptr_t, std::wstring>> shown;
        for (const MenuItem& item : items)
            shown.emplace_back(item.flags, item.id, item.layerWord ? services::Utf8ToWide(item.layerWord) : Wide(item.text));
        return desktop::TrackPopup(NativeOf(owner), shown, screen.x, screen.y);
    }
    void* BeginPaint(HWND hWnd) override { return NativeOf(hWnd) ? desktop::BeginPaint(NativeOf(hWnd)) : nullptr; }
    void EndPaint(void* painter) override { desktop::EndPaint(painter); }
    void DrawIcon(HDC hDC, int x, int y, HICON icon) override {
        if (hDC->painter && icon)
            desktop::DrawIconAt(hDC->painter, x, y, SystemIcon(icon, NativeOf(hDC->hWnd), false));
    }
    void EraseBackground(HDC hDC) override {
        if (hDC->painter) desktop::EraseIconBackground(hDC->painter, NativeOf(hDC->hWnd));
    }
    int SystemMetric(int index) override { return desktop::SystemMetric(index); }

    DialogSink* SinkOf(HWND dialog) {
        const auto it = m_sinks.find(dialog);
        return it == m_sinks.end() ? nullptr : it->second.get();
    }

private:
    DialogSink& NewSink(HWND dialog, const DialogTemplate& tmpl, std::function<bool()> initialise) {
        auto& sink = m_sinks[dialog];
        sink = std::make_unique<DialogSink>(dialog, tmpl, std::move(initialise));
        return *sink;
    }

    std::map<HWND, std::unique_ptr<DialogSink>> m_sinks;
};

bool DialogSink::OnMessage(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::intptr_t* result) {
    switch (message) {
    case WM_INITDIALOG: {
        Bind(window);
        // A modal run initialises here; a modeless window is initialised by the core once made.
        if (m_initialise && (!m_initialise() || m_dialog->ending)) desktop::EndModal(window);
        *result = FALSE;  // the core has set the focus
        return true;
    }
    case WM_COMMAND:
        return ToCore(message, wParam, reinterpret_cast<LPARAM>(ControlOf(reinterpret_cast<Window>(lParam))), result);
    case WM_SYSCOMMAND:
    case WM_CLOSE:
    case WM_QUERYDRAGICON:
        if (!ToCore(message, wParam, lParam, result)) return false;
        if (message == WM_QUERYDRAGICON)
            *result = reinterpret_cast<std::intptr_t>(
                SystemIcon(reinterpret_cast<HICON>(*result), window, false));
        return true;
    case WM_PAINT: {
        m_dialog->painting = true;
        const bool taken = ToCore(message, wParam, lParam, result);
        m_dialog->painting = false;
        return taken;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        HWND control = message == WM_CTLCOLORDLG ? m_dialog : ControlOf(reinterpret_cast<Window>(lParam));
        const auto it = backgrounds.find(control);
        if (it == backgrounds.end() || it->second == nullptr) return false;
        *result = reinterpret_cast<std::intptr_t>(desktop::SolidBrush(it->second->rgb));
        return true;
    }
    case WM_DROPFILES: {
        std::vector<std::string> paths;
        for (const std::wstring& path : desktop::TakeDroppedFiles(wParam)) paths.push_back(Narrow(path));
        *result = 0;
        Dispatch(m_dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop(std::move(paths))), 0);
        return true;
    }
    case WM_NCDESTROY:
        Unbind();
        return false;
    default:
        if (message == desktop::WakeMessage()) {
            while (!posted.empty() && m_dialog->native) {
                auto task = std::move(posted.front());
                posted.pop_front();
                task();
            }
            *result = 0;
            return true;
        }
        return false;
    }
}

}  // namespace

std::unique_ptr<Port> NewPort() { return std::make_unique<Win32Port>(); }

void* NativeWindowOf(HWND hWnd) { return NativeOf(hWnd); }

}  // namespace platform::win32

int platform::win32::RunProgram() {
    desktop::InitialiseCommonControls();
    const std::unique_ptr<Port> port = NewPort();
    InstallPort(port.get());
    const int code = RunApplication();
    InstallPort(nullptr);
    return code;
}
