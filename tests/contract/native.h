// What a contract test asks of the desktop itself, written once per port:
// events as the desktop delivers them and what its windows show.
#pragma once

#include <string>

#include "platform/port.h"

namespace contract {

using platform::Window;

// The desktop's own request to close the dialog's window (its close box, or
// another program asking), handled before this returns.
void RequestClose(Window dialog);
// What the desktop's window shows, as UTF-8: an edit's whole text, a
// button's or a static's text.
std::string ShownText(Window window);

// Where an edit's caret is (in characters from the start of its text) and
// the first line its view shows.
struct EditView {
    int caret;
    int firstLine;
};
EditView ViewOf(Window edit);
// Puts an edit's caret at the end of its text, its view following it, as the
// user's Ctrl+End does.
void CaretToEnd(Window edit);

// Runs the desktop's events that are waiting, posted tasks among them.
void RunWaitingEvents();

}  // namespace contract
