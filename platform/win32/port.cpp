// The Win32 port: the core's windows are the system's own dialogs, made by
// its dialog manager from the executable's dialog resources (written at build
// time from the same templates the core holds); the system's messages reach
// the core's dispatch, and what the core leaves to the desktop the system handles.
#include "platform/win32/port.h"

#include "platform/win32/entry.h"

#include <deque>
#include <map>
#include <memory>

#include "platform/win32/desktop.h"

namespace platform::win32 {
namespace {

using desktop::Window;

// The system's messages the port takes apart.
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORDLG = 0x0136;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_NCDESTROY = 0x0082;

// The system's wide text is UTF-16; the code page's conversions are the core's.
std::wstring Wide(std::string_view narrow) {
    const std::u16string wide = Utf8ToUtf16(NarrowToUtf8(narrow));
    return std::wstring(wide.begin(), wide.end());
}
std::string Utf8Of(const std::wstring& wide) {
    return Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}
std::string Narrow(const std::wstring& wide) { return Utf8ToNarrow(Utf8Of(wide)); }
Window Native(HWND hWnd) { return NativeOf(hWnd); }
RECT ToRect(const desktop::Rect& r) { return {r[0], r[1], r[2], r[3]}; }

// The system's icon for the layer's, at the large or small size for the window's DPI.
desktop::Icon SystemIcon(HICON icon, Window window, bool small) {
    return icon ? desktop::LoadIconResource(IconId(icon), window, small) : nullptr;
}

desktop::MenuItem ShownItem(const MenuEntry& entry) { return {entry.separator, entry.id, Wide(entry.label)}; }

// A WM_PAINT of the system's, begun only if a handler draws.
class Win32Paint final : public PaintContext {
public:
    explicit Win32Paint(Window window) : m_window(window) {}
    ~Win32Paint() override { End(); }
    void Begin() override {
        if (m_paint == nullptr) m_paint = desktop::BeginPaint(m_window);
    }
    void End() override {
        if (m_paint) desktop::EndPaint(m_paint);
        m_paint = nullptr;
    }
    void DrawIcon(int x, int y, HICON icon) override {
        if (m_paint && icon) desktop::DrawIconAt(m_paint, x, y, SystemIcon(icon, m_window, false));
    }
    void EraseBackground() override {
        if (m_paint) desktop::EraseIconBackground(m_paint, m_window);
    }

private:
    Window m_window;
    void* m_paint = nullptr;
};

// One dialog's window procedure, as the port sees it.
class DialogSink final : public desktop::MessageSink {
public:
    DialogSink(HWND dialog, const DialogTemplate& tmpl, std::function<bool()> initialise)
        : m_dialog(dialog), m_initialise(std::move(initialise)) {
        for (std::size_t i = 0; i < tmpl.items.size(); ++i)
            if (tmpl.items[i].textResource != 0) m_iconControls.emplace_back(i, tmpl.items[i].textResource);
    }

    bool OnMessage(Window window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t* result) override;

    std::deque<std::function<void()>> posted;
    std::map<HWND, desktop::Brush> backgrounds;  // nullptr: the system's colours

private:
    void Bind(Window window) {
        BindNative(m_dialog, window);
        const std::vector<Window> natives = desktop::Controls(window);
        const std::span<const HWND> controls = ControlsOf(m_dialog);
        for (std::size_t i = 0; i < controls.size() && i < natives.size(); ++i) {
            BindNative(controls[i], natives[i]);
            if (KindOf(controls[i]) == WindowKind::Edit) desktop::LiftEditLimit(natives[i]);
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
    // To the core; false when the core left the message to the system.
    bool ToCore(UINT message, WPARAM wParam, LPARAM lParam, std::intptr_t* result) {
        const DispatchResult handled = Dispatch(m_dialog, message, wParam, lParam);
        *result = handled.result;
        return !handled.leftToDesktop;
    }

    HWND m_dialog;
    std::function<bool()> m_initialise;
    std::vector<std::pair<std::size_t, UINT>> m_iconControls;  // template index, icon resource
};

class Win32Port final : public Port {
public:
    bool RunModalDialog(HWND dialog, const DialogTemplate& tmpl, HWND owner,
                        const std::function<bool()>& initialise) override {
        DialogSink& sink = NewSink(dialog, tmpl, initialise);
        return desktop::RunModal(tmpl.id, Native(DialogOf(owner)), &sink);
    }
    void EndModal(HWND dialog) override {
        if (Window w = Native(dialog)) desktop::EndModal(w);
    }
    void DestroyDialogWindow(HWND dialog) override {
        m_sinks.erase(dialog);  // its window is gone with its modal run
    }
    void SetText(HWND hWnd, std::string_view narrow) override {
        if (Window w = Native(hWnd)) desktop::SetText(w, Wide(narrow));
    }
    void AppendText(HWND edit, std::string_view narrowTail) override {
        if (Window w = Native(edit)) desktop::AppendEditText(w, Wide(narrowTail));
    }
    std::string GetText(HWND hWnd) override {
        Window w = Native(hWnd);
        return w ? Narrow(desktop::GetText(w)) : std::string();
    }
    void SetIcon(HWND dialog, HICON icon) override {
        if (Window w = Native(dialog)) desktop::SetIcons(w, SystemIcon(icon, w, false), SystemIcon(icon, w, true));
    }
    // The brush is given back when the system asks for the control's colours;
    // the dialog face of a read-only edit is the system's own choice too.
    void SetBackground(HWND hWnd, Background background) override {
        if (DialogSink* sink = SinkOf(DialogOf(hWnd)))
            sink->backgrounds[hWnd] =
                background.kind == BackgroundKind::Colour ? desktop::SolidBrush(background.rgb) : nullptr;
    }
    void SetFocus(HWND hWnd) override {
        if (Window w = Native(hWnd)) desktop::SetFocus(w);
    }
    bool IsIconic(HWND hWnd) override { return Native(hWnd) && desktop::IsIconic(Native(hWnd)); }
    RECT ClientRect(HWND hWnd) override { return Native(hWnd) ? ToRect(desktop::ClientRect(Native(hWnd))) : RECT{}; }
    RECT WindowRect(HWND hWnd) override { return Native(hWnd) ? ToRect(desktop::WindowRect(Native(hWnd))) : RECT{}; }
    RECT WorkArea(HWND hWnd) override { return ToRect(desktop::WorkArea(Native(hWnd))); }
    void MoveWindow(HWND hWnd, int x, int y) override {
        if (Window w = Native(hWnd)) desktop::MoveTo(w, x, y);
    }
    void BeginMove(HWND dialog) override {
        if (Window w = Native(dialog)) desktop::BeginMove(w);
    }
    // The system's window menu, then the program's items after it.
    void WindowMenuChanged(HWND dialog, const std::vector<MenuEntry>& programItems) override {
        Window w = Native(dialog);
        if (w == nullptr) return;
        desktop::ResetWindowMenu(w);
        for (const MenuEntry& item : programItems) desktop::AppendWindowMenu(w, ShownItem(item));
    }
    SIZE IconSize(HWND hWnd) override {
        const int pixels = desktop::IconPixels(Native(hWnd));
        return {pixels, pixels};
    }
    void Post(HWND window, std::function<void()> task) override {
        DialogSink* sink = SinkOf(DialogOf(window));
        if (sink == nullptr || Native(window) == nullptr) return;
        sink->posted.push_back(std::move(task));
        desktop::Wake(Native(DialogOf(window)));
    }
    void RunMessageLoop() override { desktop::RunMessageLoop(); }
    BoxAnswer MessageBox(const BoxRequest& box) override {
        const desktop::BoxStyle style{static_cast<int>(box.icon), box.buttons == BoxButtons::OkCancel,
                                      box.aboveEverything};
        return desktop::ShowMessageBox(Native(DialogOf(box.owner)), Wide(box.text), Wide(box.caption), style)
                   ? BoxAnswer::Ok
                   : BoxAnswer::Cancel;
    }
    std::optional<std::string> ChooseFile(const FileDialogRequest& request) override {
        const auto chosen = desktop::ChooseFile(Native(DialogOf(request.owner)), request.open, request.hideReadOnly,
                                                request.overwritePrompt);
        if (!chosen) return std::nullopt;
        return Narrow(*chosen);
    }
    std::optional<UINT_PTR> PopupMenu(HWND owner, const std::vector<MenuEntry>& items, POINT screen) override {
        std::vector<desktop::MenuItem> shown;
        for (const MenuEntry& item : items) shown.push_back(ShownItem(item));
        return desktop::TrackPopup(Native(owner), shown, screen.x, screen.y);
    }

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
    case WM_INITDIALOG:
        Bind(window);
        // The modal run initialises here.
        if (!m_initialise()) desktop::EndModal(window);
        *result = FALSE;  // the core has set the focus
        return true;
    case WM_COMMAND:
        return ToCore(message, wParam, reinterpret_cast<LPARAM>(WindowOfNative(reinterpret_cast<Window>(lParam))),
                      result);
    case WM_SYSCOMMAND:
    case WM_CLOSE:
    case WM_QUERYDRAGICON:
        if (!ToCore(message, wParam, lParam, result)) return false;
        if (message == WM_QUERYDRAGICON)
            *result = reinterpret_cast<std::intptr_t>(SystemIcon(reinterpret_cast<HICON>(*result), window, false));
        return true;
    case WM_PAINT: {
        Win32Paint paint(window);
        const DispatchResult painted = Paint(m_dialog, paint);
        *result = painted.result;
        return !painted.leftToDesktop;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        HWND control = message == WM_CTLCOLORDLG ? m_dialog : WindowOfNative(reinterpret_cast<Window>(lParam));
        const auto it = backgrounds.find(control);
        if (it == backgrounds.end() || it->second == nullptr) return false;
        *result = reinterpret_cast<std::intptr_t>(it->second);
        return true;
    }
    case WM_DROPFILES: {
        // The paths as UTF-8, each ended by a NUL, for the core's drop.
        std::string paths;
        for (const std::wstring& path : desktop::TakeDroppedFiles(wParam)) paths += Utf8Of(path) + '\0';
        DropFiles(m_dialog, paths, DropForm::Paths);
        *result = 0;
        return true;
    }
    case WM_NCDESTROY:
        ForgetNatives(m_dialog);
        posted.clear();
        return false;
    default:
        if (message == desktop::WakeMessage()) {
            while (!posted.empty() && NativeOf(m_dialog)) {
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

}  // namespace platform::win32

int platform::win32::RunProgram() {
    desktop::InitialiseCommonControls();
    const std::unique_ptr<Port> port = NewPort();
    InstallPort(port.get());
    const int code = RunApplication();
    InstallPort(nullptr);
    return code;
}
