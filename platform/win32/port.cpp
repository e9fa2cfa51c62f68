// The Win32 port: the core's windows are the system's own dialogs, made by
// its dialog manager from the executable's dialog resources (written at build
// time from the same templates the core holds); the system's messages reach
// the core's dispatch, and what the core leaves to the desktop the system handles.
#include "platform/win32/win32_port.h"

#include "platform/win32/entry.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "platform/win32/desktop.h"

namespace platform::win32 {
namespace {

using desktop::Handle;

// The system's messages and codes the port takes apart: the system's own
// numbers, which the layer's never stand in for.
namespace sys {
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUERYDRAGICON = 0x0037;
constexpr unsigned WM_NCDESTROY = 0x0082;
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_CTLCOLOREDIT = 0x0133;
constexpr unsigned WM_CTLCOLORBTN = 0x0135;
constexpr unsigned WM_CTLCOLORDLG = 0x0136;
constexpr unsigned WM_CTLCOLORSTATIC = 0x0138;
constexpr unsigned WM_DROPFILES = 0x0233;
constexpr unsigned BN_CLICKED = 0;
constexpr unsigned IDOK = 1;
constexpr unsigned IDCANCEL = 2;
constexpr std::uintptr_t SC_MOVE = 0xF010;
constexpr std::uintptr_t SC_CLOSE = 0xF060;
// The low four bits of a system command are the system's own.
constexpr std::uintptr_t SC_MASK = 0xFFF0;
}  // namespace sys

using desktop::Utf8;
using desktop::Wide;
Handle Native(Window window) { return NativeOf(window); }
Rect ToRect(const desktop::Rect& r) { return {r[0], r[1], r[2], r[3]}; }

// The system's icon for the layer's, at the large or small size for the window's DPI.
desktop::Icon SystemIcon(Icon icon, Handle window, bool small) {
    return icon ? desktop::LoadIconResource(IconId(icon), window, small) : nullptr;
}

desktop::BoxIcon SystemBoxIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop:
        return desktop::BoxIcon::Stop;
    case BoxIcon::Question:
        return desktop::BoxIcon::Question;
    case BoxIcon::Exclamation:
        return desktop::BoxIcon::Exclamation;
    case BoxIcon::Information:
        return desktop::BoxIcon::Information;
    case BoxIcon::None:
        break;
    }
    return desktop::BoxIcon::None;
}

desktop::MenuItem ShownItem(const MenuEntry& entry) { return {entry.separator, entry.id, Wide(entry.label)}; }

// A WM_PAINT of the system's, begun only if a handler draws.
class Win32Paint final : public PaintContext {
public:
    explicit Win32Paint(Handle window) : m_window(window) {}
    ~Win32Paint() override { End(); }
    void Begin() override {
        if (m_paint == nullptr) m_paint = desktop::BeginPaint(m_window);
    }
    void End() override {
        if (m_paint) desktop::EndPaint(m_paint);
        m_paint = nullptr;
    }
    void DrawIcon(int x, int y, Icon icon) override {
        if (m_paint && icon) desktop::DrawIconAt(m_paint, x, y, SystemIcon(icon, m_window, false));
    }
    void EraseBackground() override {
        if (m_paint) desktop::EraseIconBackground(m_paint, m_window);
    }

private:
    Handle m_window;
    void* m_paint = nullptr;
};

// One dialog's window procedure, as the port sees it.
class DialogSink final : public desktop::MessageSink {
public:
    DialogSink(const DialogDescription& dialog, std::function<bool(const DialogNatives&)> initialise)
        : m_dialog(dialog.window), m_initialise(std::move(initialise)) {
        for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
            const ControlDescription& control = dialog.controls[i];
            if (control.kind == ControlKind::Edit) m_edits.push_back(i);
            if (control.kind == ControlKind::Icon && control.icon) m_icons.emplace_back(i, IconId(control.icon));
        }
    }

    bool OnMessage(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                   std::intptr_t* result) override;
    // Tab and access keys: the core decides, and moves the focus meanwhile
    // as the dialog manager would (keyboardMove).
    bool OnTab(Handle focus, bool backwards) override {
        const KeyboardMove move(*this);
        const DialogKey key = backwards ? DialogKey::ShiftTab : DialogKey::Tab;
        return PressDialogKey(m_dialog, key, WindowOfNative(focus)) == Handling::Taken;
    }
    bool OnCharacter(Handle focus, char32_t character, bool alt) override {
        const KeyboardMove move(*this);
        return PressAccessKey(m_dialog, character, alt, WindowOfNative(focus)) == Handling::Taken;
    }

    std::deque<std::function<void()>> posted;
    std::map<Window, desktop::Brush> backgrounds;  // nullptr: the system's colours
    bool keyboardMove = false;                     // a key the core is handling moves the focus

private:
    struct KeyboardMove {
        explicit KeyboardMove(DialogSink& sink)
            : m_sink(sink), m_outer(std::exchange(sink.keyboardMove, true)) {}
        ~KeyboardMove() { m_sink.keyboardMove = m_outer; }
        DialogSink& m_sink;
        bool m_outer;
    };

    // The system's windows, in template order, to the core, which binds them
    // and initialises the dialog; false when the dialog is to end.
    bool Initialise(Handle window) {
        const std::vector<Handle> natives = desktop::Controls(window);
        for (std::size_t index : m_edits)
            if (index < natives.size()) desktop::LiftEditLimit(natives[index]);
        // The dialog manager loads an SS_ICON's icon at the system DPI's size,
        // and through the system's shared icons, which hand out whatever size
        // of that image was loaded first: the icon is set again at the size
        // for the dialog's DPI.
        for (const auto& [index, id] : m_icons) {
            if (index >= natives.size()) continue;
            if (desktop::Icon icon = desktop::LoadIconResource(id, window, false))
                desktop::SetStaticIcon(natives[index], icon);
        }
        return m_initialise(DialogNatives{window, natives});
    }
    // Whether the core took an event (the dialog procedure's result is then
    // 0), or left it to the system.
    static bool Taken(Handling handled, std::intptr_t* result) {
        *result = 0;
        return handled == Handling::Taken;
    }
    bool OnCommand(std::uintptr_t wParam, std::intptr_t lParam);
    bool OnSystemCommand(std::uintptr_t wParam, std::intptr_t* result);

    Window m_dialog;
    std::function<bool(const DialogNatives&)> m_initialise;
    std::vector<std::size_t> m_edits;                   // template indexes
    std::vector<std::pair<std::size_t, unsigned>> m_icons;  // template index, icon resource
};

class Win32Port final : public Port {
public:
    bool DoRunModalDialog(const DialogDescription& dialog, Window owner,
                        const std::function<bool(const DialogNatives&)>& initialise) override {
        DialogSink& sink = NewSink(dialog, initialise);
        return desktop::RunModal(dialog.templateId, Native(DialogOf(owner)), &sink);
    }
    void EndModal(Window dialog) override {
        if (Handle w = Native(dialog)) desktop::EndModal(w);
    }
    void DestroyDialogWindow(Window dialog) override {
        m_sinks.erase(dialog);  // its window is gone with its modal run
    }
    void SetText(Window window, std::string_view utf8) override {
        if (Handle w = Native(window)) desktop::SetText(w, Wide(utf8));
    }
    void AppendText(Window edit, std::string_view utf8Tail) override {
        if (Handle w = Native(edit)) desktop::AppendEditText(w, Wide(utf8Tail));
    }
    void CaretToStart(Window edit) override {
        if (Handle w = Native(edit)) desktop::CaretToStart(w);
    }
    std::string GetText(Window window) override {
        Handle w = Native(window);
        return w ? Utf8(desktop::GetText(w)) : std::string();
    }
    void SetIcon(Window dialog, Icon icon) override {
        if (Handle w = Native(dialog)) desktop::SetIcons(w, SystemIcon(icon, w, false), SystemIcon(icon, w, true));
    }
    // The brush is given back when the system asks for the control's colours;
    // the dialog face of a read-only edit is the system's own choice too.
    void SetBackground(Window window, Background background) override {
        if (DialogSink* sink = SinkOf(DialogOf(window)))
            sink->backgrounds[window] =
                background.kind == BackgroundKind::Colour ? desktop::SolidBrush(background.rgb) : nullptr;
    }
    // A focus move a key made is the dialog manager's own, with what goes with it.
    void SetFocus(Window window) override {
        Handle w = Native(window);
        if (w == nullptr) return;
        const DialogSink* sink = SinkOf(DialogOf(window));
        if (sink && sink->keyboardMove && window != DialogOf(window))
            desktop::MoveDialogFocus(w);
        else
            desktop::SetFocus(w);
    }
    bool IsIconic(Window window) override { return Native(window) && desktop::IsIconic(Native(window)); }
    Rect ClientRect(Window window) override { return Native(window) ? ToRect(desktop::ClientRect(Native(window))) : Rect{}; }
    Rect WindowRect(Window window) override { return Native(window) ? ToRect(desktop::WindowRect(Native(window))) : Rect{}; }
    Rect WorkArea(Window window) override { return ToRect(desktop::WorkArea(Native(window))); }
    void MoveWindow(Window window, int x, int y) override {
        if (Handle w = Native(window)) desktop::MoveTo(w, x, y);
    }
    void BeginMove(Window dialog) override {
        if (Handle w = Native(dialog)) desktop::BeginMove(w);
    }
    // The system's window menu, then the program's items after it.
    void WindowMenuChanged(Window dialog, const std::vector<MenuEntry>& programItems) override {
        Handle w = Native(dialog);
        if (w == nullptr) return;
        desktop::ResetWindowMenu(w);
        for (const MenuEntry& item : programItems) desktop::AppendWindowMenu(w, ShownItem(item));
    }
    Size IconSize(Window window) override {
        const int pixels = desktop::IconPixels(Native(window));
        return {pixels, pixels};
    }
    FontMeasures MeasureFont(std::string_view face, int pointSize) override {
        const auto [lettersWidth, height] = desktop::MeasureFont(Wide(face), pointSize);
        return {lettersWidth, height};
    }
    void Post(Window window, std::function<void()> task) override {
        DialogSink* sink = SinkOf(DialogOf(window));
        if (sink == nullptr || Native(window) == nullptr) return;
        sink->posted.push_back(std::move(task));
        desktop::Wake(Native(DialogOf(window)));
    }
    void DoRunMessageLoop() override { desktop::RunMessageLoop(); }
    BoxAnswer DoMessageBox(const BoxRequest& box) override {
        const desktop::BoxStyle style{SystemBoxIcon(box.icon), box.buttons == BoxButtons::OkCancel,
                                      box.aboveEverything};
        return desktop::ShowMessageBox(Native(DialogOf(box.owner)), Wide(box.text), Wide(box.caption), style)
                   ? BoxAnswer::Ok
                   : BoxAnswer::Cancel;
    }
    std::optional<std::string> DoChooseFile(const FileDialogRequest& request) override {
        const auto chosen = desktop::ChooseFile(Native(DialogOf(request.owner)), request.open, request.hideReadOnly,
                                                request.overwritePrompt);
        if (!chosen) return std::nullopt;
        return Utf8(*chosen);
    }
    std::optional<ItemId> DoPopupMenu(Window owner, const std::vector<MenuEntry>& items, Point screen) override {
        std::vector<desktop::MenuItem> shown;
        for (const MenuEntry& item : items) shown.push_back(ShownItem(item));
        return desktop::TrackPopup(Native(owner), shown, screen.x, screen.y);
    }

    DialogSink* SinkOf(Window dialog) {
        const auto it = m_sinks.find(dialog);
        return it == m_sinks.end() ? nullptr : it->second.get();
    }

private:
    DialogSink& NewSink(const DialogDescription& dialog, std::function<bool(const DialogNatives&)> initialise) {
        auto& sink = m_sinks[dialog.window];
        sink = std::make_unique<DialogSink>(dialog, std::move(initialise));
        return *sink;
    }

    std::map<Window, std::unique_ptr<DialogSink>> m_sinks;
};

bool DialogSink::OnMessage(Handle window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                           std::intptr_t* result) {
    switch (message) {
    case sys::WM_INITDIALOG:
        // The modal run initialises here.
        if (!Initialise(window)) desktop::EndModal(window);
        *result = 0;  // the core has set the focus
        return true;
    case sys::WM_COMMAND:
        *result = 0;
        return OnCommand(wParam, lParam);
    case sys::WM_SYSCOMMAND:
        return OnSystemCommand(wParam, result);
    case sys::WM_CLOSE:
        CloseRequested(m_dialog);
        *result = 0;
        return true;
    case sys::WM_QUERYDRAGICON: {
        const Icon icon = DragIcon(m_dialog);
        *result = reinterpret_cast<std::intptr_t>(SystemIcon(icon, window, false));
        return icon != nullptr;
    }
    case sys::WM_PAINT: {
        Win32Paint paint(window);
        return Taken(Paint(m_dialog, paint), result);
    }
    case sys::WM_CTLCOLOREDIT:
    case sys::WM_CTLCOLORBTN:
    case sys::WM_CTLCOLORDLG:
    case sys::WM_CTLCOLORSTATIC: {
        Window control = message == sys::WM_CTLCOLORDLG ? m_dialog : WindowOfNative(reinterpret_cast<Handle>(lParam));
        const auto it = backgrounds.find(control);
        if (it == backgrounds.end() || it->second == nullptr) return false;
        *result = reinterpret_cast<std::intptr_t>(it->second);
        return true;
    }
    case sys::WM_DROPFILES: {
        // The paths as UTF-8, each ended by a NUL, for the core's drop.
        std::string paths;
        for (const std::wstring& path : desktop::TakeDroppedFiles(wParam)) paths += Utf8(path) + '\0';
        DropFiles(m_dialog, paths, DropForm::Paths);
        *result = 0;
        return true;
    }
    case sys::WM_NCDESTROY:
        ForgetNatives(m_dialog);
        posted.clear();
        return false;
    default:
        // Each task has a wake of its own, so one that a task's event ends
        // the dialog before is never run: the window goes first.
        if (message == desktop::WakeMessage()) {
            if (!posted.empty() && NativeOf(m_dialog)) {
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

// A click of a button, or the dialog manager's Enter or Esc where the
// template has no button of that id; a control's other notifications are
// the system's own.
bool DialogSink::OnCommand(std::uintptr_t wParam, std::intptr_t lParam) {
    const unsigned id = wParam & 0xFFFF;
    const unsigned code = (wParam >> 16) & 0xFFFF;
    if (lParam != 0) {
        Window button = WindowOfNative(reinterpret_cast<Handle>(lParam));
        if (code != sys::BN_CLICKED || button == nullptr || KindOf(button) != WindowKind::Button) return false;
        ButtonClicked(button);
        return true;
    }
    if (id == sys::IDOK || id == sys::IDCANCEL) {
        PressDialogKey(m_dialog, id == sys::IDOK ? DialogKey::Enter : DialogKey::Escape, nullptr);
        return true;
    }
    return false;
}

// The window menu's Move and Close, and the program's items; the system's
// other commands (minimise, its menu by Alt+Space, ...) are its own.
bool DialogSink::OnSystemCommand(std::uintptr_t wParam, std::intptr_t* result) {
    const std::uintptr_t command = wParam & sys::SC_MASK;
    if (command == sys::SC_CLOSE) return Taken(ChooseWindowCommand(m_dialog, WindowCommand::Close), result);
    if (command == sys::SC_MOVE) return Taken(ChooseWindowCommand(m_dialog, WindowCommand::Move), result);
    return Taken(ChooseWindowCommand(m_dialog, WindowCommand::Item, command), result);
}

}  // namespace

std::unique_ptr<Port> NewPort() { return std::make_unique<Win32Port>(); }

}  // namespace platform::win32

int platform::win32::RunProgram() {
    desktop::InitialiseCommonControls();
    const std::unique_ptr<Port> port = NewPort();
    return RunApplication(*port);
}
