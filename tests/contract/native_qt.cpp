// The contract tests' desktop on Qt.
#include <QWidget>

#include "tests/contract/native.h"

namespace contract {

void RequestClose(HWND dialog) { static_cast<QWidget*>(platform::NativeOf(dialog))->close(); }

}  // namespace contract
