// The contract tests' desktop on Windows.
#include "tests/contract/native.h"
#include "tests/windows/win_support.h"

namespace contract {
namespace {

// The system's messages these ask with.
constexpr unsigned kGetTextLength = 0x000E;        // WM_GETTEXTLENGTH
constexpr unsigned kClose = 0x0010;                // WM_CLOSE
constexpr unsigned kGetSelection = 0x00B0;         // EM_GETSEL
constexpr unsigned kSetSelection = 0x00B1;         // EM_SETSEL
constexpr unsigned kScrollCaret = 0x00B7;          // EM_SCROLLCARET
constexpr unsigned kFirstVisibleLine = 0x00CE;     // EM_GETFIRSTVISIBLELINE

void* Native(Window window) { return platform::NativeOf(window); }

}  // namespace

void RequestClose(Window dialog) { winsupport::Send(Native(dialog), kClose, 0, 0); }

std::string ShownText(Window window) { return winsupport::WindowText(Native(window)); }

EditView ViewOf(Window edit) {
    const auto selection = static_cast<std::uintptr_t>(winsupport::Send(Native(edit), kGetSelection, 0, 0));
    return {static_cast<int>(selection & 0xFFFF),
            static_cast<int>(winsupport::Send(Native(edit), kFirstVisibleLine, 0, 0))};
}

void CaretToEnd(Window edit) {
    const std::intptr_t length = winsupport::Send(Native(edit), kGetTextLength, 0, 0);
    winsupport::Send(Native(edit), kSetSelection, static_cast<std::uintptr_t>(length), length);
    winsupport::Send(Native(edit), kScrollCaret, 0, 0);
}

void RunWaitingEvents() { winsupport::RunWaitingMessages(); }

}  // namespace contract
