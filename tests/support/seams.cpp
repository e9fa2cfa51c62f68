/*
 * Puts a SeamPort between the core and the real or recording port: primitives pass straight
 * through, while message boxes, the Open dialog, popup menus and modal runs first consult the
 * scope objects a test has alive. Each scope adds itself to the current seam port's list when
 * built and removes itself when destroyed, so its answers last exactly as long as it does.
 * InstallSeams must have run before any scope is built, since a scope finds the seam port through
 * ThePort and the test program aborts if it is absent.
 */
#include "tests/support/seams.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/internal/window_handle.h"  // the CDialog a modal action is given

namespace platform::testing {

// Every primitive goes to the inner port; boxes, the Open dialog, menus,
// modal loops and icons first meet the scopes a test has installed.
class SeamPort final : public Port {
public:
    // The inner port is only referenced and must outlive this one.
    explicit SeamPort(Port& inner) : m_inner(inner) {}

    // Scopes are kept in construction order: message boxes go to the newest, the other answers to
    // the oldest not yet used.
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

    void EndModal(HWND dialog) override { m_inner.EndModal(dialog); }
    void DestroyDialogWindow(HWND dialog) override { m_inner.DestroyDialogWindow(dialog); }
    void SetText(HWND hWnd, std::string_view utf8) override { m_inner.SetText(hWnd, utf8); }
    void AppendText(HWND edit, std::string_view utf8Tail) override { m_inner.AppendText(edit, utf8Tail); }
    void CaretToStart(HWND edit) override { m_inner.CaretToStart(edit); }
    std::string GetText(HWND hWnd) override { return m_inner.GetText(hWnd); }
    void SetIcon(HWND dialog, HICON icon) override { m_inner.SetIcon(dialog, icon); }
    void SetBackground(HWND hWnd, Background background) override { m_inner.SetBackground(hWnd, background); }
    void SetFocus(HWND hWnd) override { m_inner.SetFocus(hWnd); }
    bool IsIconic(HWND hWnd) override { return m_inner.IsIconic(hWnd); }
    platform::Rect ClientRect(HWND hWnd) override { return m_inner.ClientRect(hWnd); }
    platform::Rect WindowRect(HWND hWnd) override { return m_inner.WindowRect(hWnd); }
    platform::Rect WorkArea(HWND hWnd) override { return m_inner.WorkArea(hWnd); }
    void MoveWindow(HWND hWnd, int x, int y) override { m_inner.MoveWindow(hWnd, x, y); }
    void BeginMove(HWND dialog) override { m_inner.BeginMove(dialog); }
    void WindowMenuChanged(HWND dialog, const std::vector<MenuEntry>& items) override {
        m_inner.WindowMenuChanged(dialog, items);
    }
    platform::Size IconSize(HWND hWnd) override { return m_inner.IconSize(hWnd); }
    FontMeasures MeasureFont(std::string_view face, int pointSize) override {
        return m_inner.MeasureFont(face, pointSize);
    }
    // Posting goes to the inner port, whose loop runs the task.
    void Post(HWND window, std::function<void()> task) override { m_inner.Post(window, std::move(task)); }
    void DoRunMessageLoop() override { m_inner.RunMessageLoop(); }

    // The oldest action not yet taken runs once the dialog is shown.
    bool DoRunModalDialog(const DialogDescription& description, HWND owner,
                        const std::function<bool(const DialogNatives&)>& initialise) override {
        const HWND dialog = description.window;
        // Only one action per modal run: the first not yet taken is marked and posted, so it runs
        // inside the loop once the dialog is shown rather than during initialisation. The action
        // is copied into the task, and Ran() turns true when it is posted, not when it runs; a
        // window that is not a CDialog skips it.
        const auto initialiseThenAct = [&](const DialogNatives& natives) {
            if (!initialise(natives)) return false;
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
        return m_inner.RunModalDialog(description, owner, initialiseThenAct);
    }

    BoxAnswer DoMessageBox(const BoxRequest& box) override {
        MessageBoxCall call{box.text, box.caption, box.icon, box.buttons,
                            box.aboveEverything, box.owner};
        // A desktop-answered scope on top forwards the box unrecorded.
        if (!boxes.empty() && boxes.back()->m_byTheDesktop) return m_inner.MessageBox(box);
        if (boxes.empty()) {
            ADD_FAILURE() << "a message box nobody answers: " << call.text;
            return BoxAnswer::Ok;
        }
        ScopedMessageBoxes& scope = *boxes.back();
        // The box's index among this scope's calls picks its answer: with answers {IDOK, IDCANCEL}
        // the first box is Ok, the second Cancel, and a third, past the end, Ok; any answer other
        // than IDCANCEL is Ok.
        const std::size_t n = scope.m_calls.size();
        scope.m_calls.push_back(std::move(call));
        return n < scope.m_answers.size() && scope.m_answers[n] == IDCANCEL ? BoxAnswer::Cancel : BoxAnswer::Ok;
    }

    std::optional<std::string> DoChooseFile(const FileDialogRequest& request) override {
        for (ScopedFileDialogAnswer* scope : fileDialogs) {
            // A scope answers once; the first without a recorded request takes this one.
            if (scope->m_call) continue;
            scope->m_call = request;
            if (!scope->m_path) return std::nullopt;
            return scope->m_path;
        }
        ADD_FAILURE() << "an Open dialog nobody answers";
        return std::nullopt;
    }

    std::optional<UINT_PTR> DoPopupMenu(HWND owner, const std::vector<MenuEntry>& items, platform::Point screen) override {
        for (ScopedMenuAnswer* scope : menus) {
            if (scope->m_call) continue;
            MenuCall call{{}, owner, screen};
            for (const MenuEntry& item : items) call.items.push_back({item.separator, item.id, item.label});
            scope->m_call = std::move(call);
            return scope->m_choice;
        }
        return m_inner.PopupMenu(owner, items, screen);  // the real menu: tests close it themselves
    }

private:
    Port& m_inner;
};

namespace {

SeamPort& Seams() {
    // The seam port is found as the installed port, so scopes follow whatever InstallSeams set
    // last.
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
    // One seam port at a time: a later call deletes the earlier one, and its scope lists with it,
    // before installing a new one over inner.
    delete seams;
    seams = new SeamPort(inner);
    InstallPort(seams);
}

ScopedMessageBoxes::ScopedMessageBoxes(std::vector<int> answers) : m_answers(std::move(answers)) {
    SeamPort::Add(Seams().boxes, this);
}
ScopedMessageBoxes::ScopedMessageBoxes(ByTheDesktop) : m_byTheDesktop(true) { SeamPort::Add(Seams().boxes, this); }
// Unregistering happens even when an assertion leaves the test early, since the destructor still
// runs.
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

int WhileShown(CDialog& dlg, const std::function<void()>& body) {
    const ScopedModalAction action([&body](CDialog& shown) {
        struct End {
            CDialog& dialog;
            ~End() {
                // Ends with IDCANCEL on every way out of body, unless the window is gone or
                // already ending, so a body that ended the dialog keeps its own result.
                if (dialog.m_hWnd && !dialog.m_hWnd->ending) dialog.EndDialog(IDCANCEL);
            }
        } end{shown};
        body();
    });
    // The action scope stays registered for the whole of DoModal and unregisters when it returns.
    return dlg.DoModal();
}

}  // namespace platform::testing
