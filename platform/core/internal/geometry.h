// Inside the core: the contract's rectangles in the framework's
// terms and back (the same numbers; the framework's are LONGs). Defined in
// port.cpp, so that this header needs nothing above it.
#pragma once

#include "platform/core/types.h"

namespace platform {

struct Rect;

RECT ToFramework(const Rect& r);
Rect ToPort(const RECT& r);

}  // namespace platform
