#include "tests/support/seams.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/codepage.h"
#include "platform/window_handle.h"

namespace platform::testing {

// Every primitive goes to the inner port; boxes, the Open dialog, menus,
// modal loops and icons first meet the scopes a test has installed.
class SeamPort final : public Port {
public:
    explicit SeamPort(Port& inner) : m_inner(inner) {}

    template <typename Scope>
    static void Add(std::vector<Scope*>& scopes, Scope* scope) {
        scopes.push_back(scope);
    }
    template <typename Scope>
    static void Remove(std::vector<Scope*>& scopes, Scope* scope) {
        scopes.erase(std::remove(scopes.begin(), scopes.end(), scope), scopes.end());
    }

    std::vector<ScopedMessageBoxes*> boxes;
    std::vector<ScopedFileDialogAnswer*> fileDialogs;
    std::vector<ScopedMenuAnswer*> menus;
    std::vector<ScopedModalAction*> modalActions;
    std::vector<ScopedDrawIconRecorder*> iconRecorders;

    bool CreateDialogWindow(HWND dialog, const DialogTemplate& tmpl, HWND owner) override {
        return m_inner.CreateDialogWindow(dialog, tmpl, owner);
    }
    void EndDialogWindow(HWND dialog) override { m_inner.EndDialogWindow(dialog); }
    void DestroyDialogWindow(HWND dialog) override { m_inner.DestroyDialogWindow(dialog); }
    void SetText(HWND hWnd, std::string_view narrow) override { m_inner.SetText(hWnd, narrow); }
    void AppendText(HWND edit, std::string_view narrowTail) override { m_inner.AppendText(edit, narrowTail); }
    std::string GetText(HWND hWnd) override { return m_inner.GetText(hWnd); }
    void SetIcon(HWND dialog, HICON icon) override { m_inner.SetIcon(dialog, icon); }
    void SetBackground(HWND hWnd, HBRUSH brush) override { m_inner.SetBackground(hWnd, brush); }
    void SetFocus(HWND hWnd) override { m_inner.SetFocus(hWnd); }
    bool IsIconic(HWND hWnd) override { return m_inner.IsIconic(hWnd); }
    RECT ClientRect(HWND hWnd) override { return m_inner.ClientRect(hWnd); }
    RECT WindowRect(HWND hWnd) override { return m_inner.WindowRect(hWnd); }
    RECT WorkArea(HWND hWnd) override { return m_inner.WorkArea(hWnd); }
    void MoveWindow(HWND hWnd, int x, int y) override { m_inner.MoveWindow(hWnd, x, y); }
    void ShowWindow(HWND dialog) override { m_inner.ShowWindow(dialog); }
    LRESULT DefaultHandling(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override {
        return m_inner.DefaultHandling(hWnd, message, wParam, lParam);
    }
    void WindowMenuChanged(HWND dialog) override { m_inner.WindowMenuChanged(dialog); }
    void Post(HWND window, std::function<void()> task) override { m_inner.Post(window, std::move(task)); }
    void RunMessageLoop() override { m_inner.RunMessageLoop(); }
    void* BeginPaint(HWND hWnd) override { return m_inner.BeginPaint(hWnd); }
    void EndPaint(void* painter) override { m_inner.EndPaint(painter); }
    void EraseBackground(HDC hDC) override { m_inner.EraseBackground(hDC); }
    int SystemMetric(int index) override { return m_inner.SystemMetric(index); }

    // The oldest action not yet taken runs once the dialog is shown.
    bool RunModalDialog(HWND dialog, const DialogTemplate& tmpl, HWND owner,
                        const std::function<bool()>& initialise) override {
        const auto initialiseThenAct = [&] {
            if (!initialise()) return false;
            for (ScopedModalAction* scope : modalActions) {
                if (scope->m_ran) continue;
                scope->m_ran = true;
                m_inner.Post(dialog, [dialog, action = scope->m_action] {
                    if (auto* d = dynamic_cast<CDialog*>(dialog->wnd)) action(*d);
                });
                break;
            }
            return true;
        };
        return m_inner.RunModalDialog(dialog, tmpl, owner, initialiseThenAct);
    }

    int MessageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) override {
        MessageBoxCall call{NarrowToUtf8(text), NarrowToUtf8(caption), type, owner};
        if (boxes.empty()) {
            ADD_FAILURE() << "a message box nobody answers: " << call.text;
            return IDOK;
        }
        ScopedMessageBoxes& scope = *boxes.back();
        const std::size_t n = scope.m_calls.size();
        scope.m_calls.push_back(std::move(call));
        return n < scope.m_answers.size() ? scope.m_answers[n] : IDOK;
    }

    std::optional<std::string> ChooseFile(HWND owner, BOOL open, DWORD flags) override {
        for (ScopedFileDialogAnswer* scope : fileDialogs) {
            if (scope->m_call) continue;
            scope->m_call = FileDialogCall{open, flags, owner};
            if (!scope->m_path) return std::nullopt;
            return Utf8ToNarrow(*scope->m_path);
        }
        ADD_FAILURE() << "an Open dialog nobody answers";
        return std::nullopt;
    }

    std::optional<UINT_PTR> TrackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT screen) override {
        for (ScopedMenuAnswer* scope : menus) {
            if (scope->m_call) continue;
            MenuCall call{{}, owner, screen};
            for (const MenuItem& item : items)
                call.items.push_back({item.flags, item.id, item.layerWord ? item.layerWord : NarrowToUtf8(item.text)});
            scope->m_call = std::move(call);
            return scope->m_choice;
        }
        return m_inner.TrackPopupMenu(owner, items, screen);  // the real menu: tests close it themselves
    }

    void DrawIcon(HDC hDC, int x, int y, HICON icon) override {
        for (ScopedDrawIconRecorder* scope : iconRecorders) scope->m_calls.push_back({x, y, icon});
        m_inner.DrawIcon(hDC, x, y, icon);
    }

private:
    Port& m_inner;
};

namespace {

SeamPort& Seams() {
    auto* seams = dynamic_cast<SeamPort*>(&ThePort());
    if (seams == nullptr) {
        ADD_FAILURE() << "no seams installed: the test main installs them";
        std::abort();
    }
    return *seams;
}

}  // namespace

void InstallSeams(Port& inner) {
    static SeamPort* seams = nullptr;
    delete seams;
    seams = new SeamPort(inner);
    InstallPort(seams);
}

ScopedMessageBoxes::ScopedMessageBoxes(std::vector<int> answers) : m_answers(std::move(answers)) {
    SeamPort::Add(Seams().boxes, this);
}
ScopedMessageBoxes::~ScopedMessageBoxes() { SeamPort::Remove(Seams().boxes, this); }

ScopedFileDialogAnswer::ScopedFileDialogAnswer(std::optional<std::string> utf8Path) : m_path(std::move(utf8Path)) {
    SeamPort::Add(Seams().fileDialogs, this);
}
ScopedFileDialogAnswer::~ScopedFileDialogAnswer() { SeamPort::Remove(Seams().fileDialogs, this); }

ScopedMenuAnswer::ScopedMenuAnswer(std::optional<UINT_PTR> choice) : m_choice(choice) {
    SeamPort::Add(Seams().menus, this);
}
ScopedMenuAnswer::~ScopedMenuAnswer() { SeamPort::Remove(Seams().menus, this); }

ScopedModalAction::ScopedModalAction(std::function<void(CDialog&)> action) : m_action(std::move(action)) {
    SeamPort::Add(Seams().modalActions, this);
}
ScopedModalAction::~ScopedModalAction() { SeamPort::Remove(Seams().modalActions, this); }

ScopedDrawIconRecorder::ScopedDrawIconRecorder() { SeamPort::Add(Seams().iconRecorders, this); }
ScopedDrawIconRecorder::~ScopedDrawIconRecorder() { SeamPort::Remove(Seams().iconRecorders, this); }

}  // namespace platform::testing
