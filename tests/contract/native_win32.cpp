// The contract tests' desktop on Windows.
#include "tests/contract/native.h"
#include "tests/windows/win_support.h"

namespace contract {

void RequestClose(HWND dialog) {
    constexpr unsigned kClose = 0x0010;  // WM_CLOSE
    winsupport::Send(platform::NativeOf(dialog), kClose, 0, 0);
}

}  // namespace contract
