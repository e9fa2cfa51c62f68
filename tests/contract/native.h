// What a contract test asks of the desktop itself, written once per port:
// events as the desktop delivers them and what its windows show.
#pragma once

#include "platform/port.h"

namespace contract {

// The desktop's own request to close the dialog's window (its close box, or
// another program asking), handled before this returns.
void RequestClose(HWND dialog);

}  // namespace contract
