// Inside the core: how a message reaches a window's handlers. Desktops never
// send messages; they enter through the typed events of port.h, which the
// core turns into the framework's messages here.
#pragma once

#include "platform/core/types.h"

namespace platform {

// What the core did with a message of the desktop's: its result, and whether
// no handler and no framework rule took it, leaving it to the desktop.
struct DispatchResult {
    LRESULT result;
    bool leftToDesktop;
};

// A message of the desktop's to a window's handlers; once it is handled the
// controls show what the handlers left in them.
DispatchResult Dispatch(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// A message the core sends itself (no desktop is waiting for its result).
LRESULT Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Whether message is the one the desktop is having hWnd handle now, so that
// default handling can leave it to the desktop.
bool LeaveToDesktop(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Brings every control whose text the program changed up to date. Called
// when an event's handling returns to the desktop (ShowTextsWhenDone) and
// before anything that runs the desktop's events meanwhile (Port's
// event-running calls), so a control never shows a stale text while the user
// can see it.
void FlushWindowTexts();
// The window goes: its text no longer waits to be shown.
void StopWaitingForText(HWND hWnd);
// Held by each way in from the desktop for the whole of its handling: when
// it ends, however it ends, every control shows what the handlers left.
struct ShowTextsWhenDone {
    ~ShowTextsWhenDone() { FlushWindowTexts(); }
};

}  // namespace platform
