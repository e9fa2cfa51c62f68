// What a contract test asks of the desktop itself, written once per port:
// events as the desktop delivers them and what its windows show.
#pragma once

#include <string>
#include <vector>

#include "platform/port.h"

namespace contract {

using platform::ItemId;
using platform::Window;

// The desktop's own request to close the dialog's window (its close box, or
// another program asking), handled before this returns.
void RequestClose(Window dialog);
// The user's click on a push button.
void Click(Window button);
// A key as the desktop gives it to the dialog, the focus on `focus`.
enum class Key { Enter, Escape, Tab, ShiftTab };
void PressKey(Window dialog, Window focus, Key key);
// Alt and the ASCII letter `letter` (lower case) as the desktop gives them to
// the dialog, the focus on `focus`.
void PressAltLetter(Window dialog, Window focus, char letter);
// The control the desktop has given the keyboard focus (nullptr: none of the dialog's).
Window FocusedControl(Window dialog);
// The labels of the dialog's window menu as the desktop shows it (UTF-8),
// and choosing its item `id` there.
std::vector<std::string> WindowMenuLabels(Window dialog);
void ChooseWindowMenuItem(Window dialog, ItemId id);
// Files dropped on the dialog from a file manager, then the events that
// follow; and a path of the desktop's form for a file called `name`.
void DropFiles(Window dialog, const std::vector<std::string>& utf8Paths);
std::string PathOf(const std::string& utf8Name);
// The desktop paints the dialog now.
void PaintNow(Window dialog);
// The next message box over `owner` is answered with OK (else Cancel) once
// the desktop shows it; the text it shows goes to *shownText.
void AnswerNextBox(Window owner, bool ok, std::string* shownText);

// What the desktop's window shows, as UTF-8, read from the desktop's own
// widget (never from a copy the port keeps): an edit's whole text, a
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
