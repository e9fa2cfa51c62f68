// A port without a desktop, for tests of the core: windows are records, the
// modal loop runs what was posted until the dialog ends, and each window's
// text and outer rectangle are kept where a test can read them.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>

#include "platform/port.h"
#include "platform/core/types.h"

namespace platform::testing {

class RecordingPort : public Port {
public:
    struct Window {
        std::string text;  // UTF-8
        platform::Rect rect{0, 0, 0, 0};
        bool shown = false;
        bool focused = false;
        Background background{BackgroundKind::Default, 0};
    };
    // Every template font: the 52 letters 312 px wide and lines 12 px high,
    // base units 6 × 12, those of the Song face on the original platform.
    static constexpr FontMeasures kFont{312, 12};

    platform::Rect workArea{0, 0, 1280, 1024};
    std::map<HWND, Window> windows;
    int systemMoves = 0;

    bool DoRunModalDialog(const DialogDescription& dialog, HWND owner,
                        const std::function<bool(const DialogNatives&)>& initialise) override;
    void EndModal(HWND dialog) override;
    void DestroyDialogWindow(HWND dialog) override;
    void SetText(HWND hWnd, std::string_view utf8) override { windows[hWnd].text = utf8; }
    void AppendText(HWND edit, std::string_view utf8Tail) override { windows[edit].text += utf8Tail; }
    void CaretToStart(HWND) override {}
    std::string GetText(HWND hWnd) override { return windows[hWnd].text; }
    void SetIcon(HWND, HICON) override {}
    void SetBackground(HWND hWnd, Background background) override { windows[hWnd].background = background; }
    void SetFocus(HWND hWnd) override;
    bool IsIconic(HWND) override { return false; }
    platform::Rect ClientRect(HWND hWnd) override;
    platform::Rect WindowRect(HWND hWnd) override { return windows[hWnd].rect; }
    platform::Rect WorkArea(HWND) override { return workArea; }
    void MoveWindow(HWND hWnd, int x, int y) override;
    void BeginMove(HWND) override { ++systemMoves; }
    void WindowMenuChanged(HWND, const std::vector<MenuEntry>&) override {}
    platform::Size IconSize(HWND) override { return {32, 32}; }
    FontMeasures MeasureFont(std::string_view, int) override { return kFont; }
    // The modal run's events: what was posted, until the dialog ends.
    virtual void RunModalLoop(HWND dialog);
    void Post(HWND window, std::function<void()> task) override { m_posted.emplace_back(window, std::move(task)); }
    void DoRunMessageLoop() override { RunPosted(nullptr); }
    BoxAnswer DoMessageBox(const BoxRequest&) override { return BoxAnswer::Ok; }
    std::optional<std::string> DoChooseFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<UINT_PTR> DoPopupMenu(HWND, const std::vector<MenuEntry>&, platform::Point) override { return std::nullopt; }

    // Runs what was posted, in order, until `dialog` ends (nullptr: until
    // nothing is left). Returns whether it ended.
    bool RunPosted(HWND dialog);

private:
    std::deque<std::pair<HWND, std::function<void()>>> m_posted;
    std::vector<HWND> m_ended;
    std::map<HWND, std::vector<HWND>> m_controls;  // each dialog's
};

}  // namespace platform::testing

namespace platform::testing {
// The recording port of a test program built with the core test main.
RecordingPort& Recorder();
}  // namespace platform::testing
