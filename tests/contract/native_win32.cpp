// The contract tests' desktop on Windows.
#include "tests/contract/native.h"
#include "tests/windows/win_support.h"

namespace contract {
namespace {

// The system's messages and keys these ask with.
constexpr unsigned kGetTextLength = 0x000E;     // WM_GETTEXTLENGTH
constexpr unsigned kClose = 0x0010;             // WM_CLOSE
constexpr unsigned kSystemCommand = 0x0112;     // WM_SYSCOMMAND
constexpr unsigned kGetSelection = 0x00B0;      // EM_GETSEL
constexpr unsigned kSetSelection = 0x00B1;      // EM_SETSEL
constexpr unsigned kScrollCaret = 0x00B7;       // EM_SCROLLCARET
constexpr unsigned kFirstVisibleLine = 0x00CE;  // EM_GETFIRSTVISIBLELINE
constexpr unsigned kButtonClick = 0x00F5;       // BM_CLICK
constexpr unsigned kReturnKey = 0x0D;           // VK_RETURN
constexpr unsigned kEscapeKey = 0x1B;           // VK_ESCAPE
constexpr unsigned kTabKey = 0x09;              // VK_TAB

void* Native(Window window) { return platform::NativeOf(window); }

}  // namespace

void RequestClose(Window dialog) { winsupport::Send(Native(dialog), kClose, 0, 0); }

void Click(Window button) { winsupport::Send(Native(button), kButtonClick, 0, 0); }

void PressKey(Window dialog, Window focus, Key key) {
    // Enter maps to Return and Escape to Escape; every other key, Tab and ShiftTab alike, maps to
    // the Tab key.
    const unsigned virtualKey = key == Key::Enter    ? kReturnKey
                                : key == Key::Escape ? kEscapeKey
                                                     : kTabKey;
    // The last argument is true only for ShiftTab, so Shift+Tab is sent as the Tab key with Shift
    // held rather than as a key of its own.
    winsupport::PressDialogKey(Native(dialog), Native(focus), virtualKey, key == Key::ShiftTab);
}

void PressAltLetter(Window dialog, Window focus, char letter) {
    winsupport::PressAltCharacter(Native(dialog), Native(focus), static_cast<wchar_t>(letter));
}

// The window argument is unused: the answer is whichever native window the system reports as
// focused, mapped back to a Window.
Window FocusedControl(Window) { return platform::WindowOfNative(winsupport::Focus()); }

std::vector<std::string> WindowMenuLabels(Window dialog) {
    std::vector<std::string> labels;
    // Entries whose id is 0 are left out, so only items that carry a command id appear in the list
    // of labels.
    for (const auto& [id, label] : winsupport::WindowMenu(Native(dialog)))
        if (id != 0) labels.push_back(label);
    return labels;
}

// What the system sends when the user chooses the item in the window menu.
void ChooseWindowMenuItem(Window dialog, ItemId id) { winsupport::Send(Native(dialog), kSystemCommand, id, 0); }

void DropFiles(Window dialog, const std::vector<std::string>& utf8Paths) {
    winsupport::DropFiles(Native(dialog), utf8Paths);
}

// The name is placed under the root of drive C, so "a.txt" becomes "C:\a.txt".
std::string PathOf(const std::string& utf8Name) { return "C:\\" + utf8Name; }

void PaintNow(Window dialog) { winsupport::PaintNow(Native(dialog)); }

void AnswerNextBox(Window owner, bool ok, std::string* shownText) {
    winsupport::AnswerNextBox(Native(owner), ok, shownText);
}

std::string ShownText(Window window) { return winsupport::WindowText(Native(window)); }

EditView ViewOf(Window edit) {
    // The selection start is in the low word of the reply and its end in the high word; only the
    // start is kept, so a reply of 0x00050003 gives a caret of 3.
    const auto selection = static_cast<std::uintptr_t>(winsupport::Send(Native(edit), kGetSelection, 0, 0));
    return {static_cast<int>(selection & 0xFFFF),
            static_cast<int>(winsupport::Send(Native(edit), kFirstVisibleLine, 0, 0))};
}

void CaretToEnd(Window edit) {
    const std::intptr_t length = winsupport::Send(Native(edit), kGetTextLength, 0, 0);
    // Setting both selection ends to the text length leaves an empty selection, with the caret
    // after the last character; the caret is placed first so the scroll that follows brings that
    // spot into view.
    winsupport::Send(Native(edit), kSetSelection, static_cast<std::uintptr_t>(length), length);
    winsupport::Send(Native(edit), kScrollCaret, 0, 0);
}

void RunWaitingEvents() { winsupport::RunWaitingMessages(); }

}  // namespace contract
