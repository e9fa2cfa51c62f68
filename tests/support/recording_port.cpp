#include "tests/support/recording_port.h"

#include <algorithm>

namespace platform::testing {

namespace {

// The records of a dialog's window and controls, laid out in the base units of the Song face.
void MakeWindows(std::map<HWND, RecordingPort::Window>& windows, HWND dialog, const DialogTemplate& tmpl) {
    const BaseUnits units = RecordingPort::kUnits;
    const RECT size = DialogUnitsToPixels(0, 0, tmpl.cx, tmpl.cy, units);
    windows[dialog] = {tmpl.caption ? tmpl.caption : "", size};
    const std::span<const HWND> controls = ControlsOf(dialog);
    for (std::size_t i = 0; i < tmpl.items.size() && i < controls.size(); ++i) {
        const DialogItemTemplate& item = tmpl.items[i];
        windows[controls[i]] = {item.text ? item.text : "",
                                DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units)};
    }
}

}  // namespace

bool RecordingPort::RunModalDialog(HWND dialog, const DialogTemplate& tmpl, HWND,
                                   const std::function<bool()>& initialise) {
    MakeWindows(windows, dialog, tmpl);
    if (!initialise() || std::find(m_ended.begin(), m_ended.end(), dialog) != m_ended.end()) return true;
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
    for (HWND control : ControlsOf(dialog)) windows.erase(control);
    std::erase_if(m_posted, [dialog](const auto& posted) { return posted.first == dialog; });
    std::erase(m_ended, dialog);
}

void RecordingPort::SetFocus(HWND hWnd) {
    for (auto& [handle, window] : windows) window.focused = handle == hWnd;
}

RECT RecordingPort::ClientRect(HWND hWnd) {
    const RECT& r = windows[hWnd].rect;
    return {0, 0, r.right - r.left, r.bottom - r.top};
}

void RecordingPort::MoveWindow(HWND hWnd, int x, int y) {
    RECT& r = windows[hWnd].rect;
    r = {x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
}

void RecordingPort::RunModalLoop(HWND dialog) { RunPosted(dialog); }

bool RecordingPort::RunPosted(HWND dialog) {
    const auto ended = [&] { return dialog && std::find(m_ended.begin(), m_ended.end(), dialog) != m_ended.end(); };
    while (!ended() && !m_posted.empty()) {
        auto task = std::move(m_posted.front().second);
        m_posted.pop_front();
        task();
    }
    const bool done = ended();
    std::erase(m_ended, dialog);
    return done;
}

}  // namespace platform::testing
