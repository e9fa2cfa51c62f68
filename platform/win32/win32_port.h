// The Win32 port of the layer (Windows desktops).
#pragma once

#include <memory>

#include "platform/port.h"

namespace platform::win32 {

std::unique_ptr<Port> NewPort();

}  // namespace platform::win32
