// Inside the core: the desktop windows bound to the core's (port.cpp).
#pragma once

#include "platform/core/types.h"

namespace platform {
struct DialogNatives;
}  // namespace platform

namespace platform {

// The desktop windows behind a dialog and its controls, in template order.
void BindNatives(HWND dialog, const DialogNatives& natives);
void BindNative(HWND hWnd, void* native);

}  // namespace platform
