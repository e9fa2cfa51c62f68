// The Win32 port of the layer (Windows desktops).
#pragma once

#include <memory>

#include "platform/port.h"

namespace platform::win32 {

std::unique_ptr<Port> NewPort();

// The system's window behind a window of the layer, while it has one (tests look at it).
void* NativeWindowOf(HWND hWnd);

}  // namespace platform::win32
