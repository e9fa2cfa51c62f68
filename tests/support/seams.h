// Test seams: a port that passes everything to the real one (or to the
// recording port) except what a test answers for the length of a scope.
// Nothing here is linked into the program, and nothing survives its scope,
// also when an assertion ends the test early.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/dlgtemplate.h"
#include "platform/port.h"
#include "platform/core/resources.h"
#include "platform/core/dialog.h"

namespace platform::testing {

struct MessageBoxCall {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    BoxIcon icon;
    BoxButtons buttons;
    bool aboveEverything;
    HWND owner;
};

struct MenuCall {
    struct Item {
        bool separator;
        UINT_PTR id;
        std::string label;  // UTF-8, as shown
    };
    std::vector<Item> items;
    HWND owner;
    platform::Point at;
};

struct DrawIconCall {
    int x;
    int y;
    HICON icon;
};

// A paint of the test's own, handed to the core as the desktop hands its
// paint events: what a handler draws is recorded.
class RecordingPaint final : public PaintContext {
public:
    void Begin() override { begun = true; }
    void End() override {}
    void DrawIcon(int x, int y, HICON icon) override {
        if (begun) drawn.push_back({x, y, icon});
    }
    void EraseBackground() override { erased = begun; }
    bool begun = false;
    bool erased = false;
    std::vector<DrawIconCall> drawn;
};

// Installs the seams over `inner` for the rest of the process (test mains do this).
void InstallSeams(Port& inner);

// Answers every message box shown in its scope with the next of `answers`
// (IDOK once they run out), and records them. A box shown outside any such
// scope fails the test and is answered IDOK.
// Built with ByTheDesktop, boxes in its scope are the desktop's own (the
// port's), for tests that answer them through the desktop itself.
class ScopedMessageBoxes {
public:
    explicit ScopedMessageBoxes(std::vector<int> answers = {});
    struct ByTheDesktop {};
    explicit ScopedMessageBoxes(ByTheDesktop);
    ~ScopedMessageBoxes();
    ScopedMessageBoxes(const ScopedMessageBoxes&) = delete;
    ScopedMessageBoxes& operator=(const ScopedMessageBoxes&) = delete;
    const std::vector<MessageBoxCall>& Calls() const { return m_calls; }

private:
    friend class SeamPort;
    std::vector<int> m_answers;
    std::vector<MessageBoxCall> m_calls;
    bool m_byTheDesktop = false;
};

// Answers the next Open dialog once: a UTF-8 path (need not exist), or
// nullopt to cancel. A dialog with no answer left fails the test and is cancelled.
class ScopedFileDialogAnswer {
public:
    explicit ScopedFileDialogAnswer(std::optional<std::string> utf8Path);
    ~ScopedFileDialogAnswer();
    ScopedFileDialogAnswer(const ScopedFileDialogAnswer&) = delete;
    ScopedFileDialogAnswer& operator=(const ScopedFileDialogAnswer&) = delete;
    // The dialog this answered, if one was shown.
    const std::optional<FileDialogRequest>& Call() const { return m_call; }

private:
    friend class SeamPort;
    std::optional<std::string> m_path;
    std::optional<FileDialogRequest> m_call;
};

// Answers the next popup menu once: the chosen item's id, or nullopt to
// dismiss. A menu with no answer left is the real one.
class ScopedMenuAnswer {
public:
    explicit ScopedMenuAnswer(std::optional<UINT_PTR> choice);
    ~ScopedMenuAnswer();
    ScopedMenuAnswer(const ScopedMenuAnswer&) = delete;
    ScopedMenuAnswer& operator=(const ScopedMenuAnswer&) = delete;
    const std::optional<MenuCall>& Call() const { return m_call; }

private:
    friend class SeamPort;
    std::optional<UINT_PTR> m_choice;
    std::optional<MenuCall> m_call;
};

// Runs once inside the next modal loop, right after its dialog is shown.
class ScopedModalAction {
public:
    explicit ScopedModalAction(std::function<void(CDialog&)> action);
    ~ScopedModalAction();
    ScopedModalAction(const ScopedModalAction&) = delete;
    ScopedModalAction& operator=(const ScopedModalAction&) = delete;
    bool Ran() const { return m_ran; }

private:
    friend class SeamPort;
    std::function<void(CDialog&)> m_action;
    bool m_ran = false;
};

// Runs body once dlg's modal run has shown its window, then ends the run with
// IDCANCEL (unless body ended it), also when an assertion leaves body early.
// Returns DoModal's result.
int WhileShown(CDialog& dlg, const std::function<void()>& body);

// The program's string table, or its dialog templates, swapped for a
// scope's own and put back at its end, however the scope ends.
template <typename Resource, std::span<const Resource> (*Register)(std::span<const Resource>)>
class ScopedTable {
public:
    explicit ScopedTable(std::span<const Resource> table) : m_previous(Register(table)) {}
    ~ScopedTable() { Register(m_previous); }
    ScopedTable(const ScopedTable&) = delete;
    ScopedTable& operator=(const ScopedTable&) = delete;

private:
    std::span<const Resource> m_previous;
};
using ScopedProgramStrings = ScopedTable<StringResource, RegisterProgramStrings>;
using ScopedTemplates = ScopedTable<DialogTemplate, RegisterDialogTemplates>;

// A value of the program's (the instance count, say) set for a scope and put back.
template <typename T>
class ScopedValue {
public:
    ScopedValue(T& value, T during) : m_value(value), m_previous(std::exchange(value, during)) {}
    ~ScopedValue() { m_value = m_previous; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_value;
    T m_previous;
};

}  // namespace platform::testing
