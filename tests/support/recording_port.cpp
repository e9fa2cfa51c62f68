/*
 * Fakes the desktop with plain records: a dialog's window and controls become entries in windows,
 * EndModal marks it ended, and the modal loop drains posted tasks until that mark appears.
 */
#include "tests/support/recording_port.h"

#include <algorithm>

namespace platform::testing {

namespace {

// The records of a dialog's window and controls, as described.
void MakeWindows(std::map<HWND, RecordingPort::Window>& windows, const DialogDescription& dialog) {
    windows[dialog.window] = {dialog.caption, {0, 0, dialog.size.cx, dialog.size.cy}};
    for (const ControlDescription& control : dialog.controls) windows[control.window] = {control.text, control.rect};
}

}  // namespace

bool RecordingPort::DoRunModalDialog(const DialogDescription& description, HWND,
                                   const std::function<bool(const DialogNatives&)>& initialise) {
    const HWND dialog = description.window;
    MakeWindows(windows, description);
    // Kept so DestroyDialogWindow can erase the controls' records along with the dialog's.
    for (const ControlDescription& control : description.controls) m_controls[dialog].push_back(control.window);
    // A dialog that initialise refuses, or that it already ended, is never shown and gets no loop.
    if (!initialise(DialogNatives{}) || std::find(m_ended.begin(), m_ended.end(), dialog) != m_ended.end()) return true;
    windows[dialog].shown = true;
    RunModalLoop(dialog);
    return true;
}

void RecordingPort::EndModal(HWND dialog) {
    windows[dialog].shown = false;
    m_ended.push_back(dialog);
}

void RecordingPort::DestroyDialogWindow(HWND dialog) {
    windows.erase(dialog);
    for (HWND control : m_controls[dialog]) windows.erase(control);
    m_controls.erase(dialog);
    std::erase_if(m_posted, [dialog](const auto& posted) { return posted.first == dialog; });
    std::erase(m_ended, dialog);
}

void RecordingPort::SetFocus(HWND hWnd) {
    // Only the given handle ends up focused; a handle without a record leaves none focused.
    for (auto& [handle, window] : windows) window.focused = handle == hWnd;
}

platform::Rect RecordingPort::ClientRect(HWND hWnd) {
    const platform::Rect& r = windows[hWnd].rect;
    return {0, 0, r.right - r.left, r.bottom - r.top};
}

void RecordingPort::MoveWindow(HWND hWnd, int x, int y) {
    platform::Rect& r = windows[hWnd].rect;
    // Keeps the size: {0, 0, 100, 50} moved to (30, 40) becomes {30, 40, 130, 90}.
    r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

void RecordingPort::RunModalLoop(HWND dialog) { RunPosted(dialog); }

bool RecordingPort::RunPosted(HWND dialog) {
    // A null dialog never counts as ended, so the loop then drains the whole queue.
    const auto ended = [&] { return dialog && std::find(m_ended.begin(), m_ended.end(), dialog) != m_ended.end(); };
    while (!ended() && !m_posted.empty()) {
        // The task is moved out and popped before it runs, so it may post more.
        auto task = std::move(m_posted.front().second);
        m_posted.pop_front();
        task();
    }
    const bool done = ended();
    // The mark is dropped so the same handle can run a loop again.
    std::erase(m_ended, dialog);
    return done;
}

}  // namespace platform::testing
