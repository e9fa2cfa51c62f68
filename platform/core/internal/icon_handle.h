// Inside the layer: what an HICON is. Shared and never destroyed.
#pragma once

#include "platform/core/resources.h"

struct HICON__ {
    platform::IconResource resource;
};

namespace platform {

// An icon of the program's resources by number (nullptr: none).
HICON ProgramIcon(UINT id);

}  // namespace platform
