// The layer's own string table: the framework's messages, in narrow text.
#pragma once

#include <span>

#include "platform/core/resources.h"

namespace platform {
std::span<const StringResource> LayerStrings();
// The label of the window menu's Move (SC_MOVE) or Close (SC_CLOSE), narrow.
const char* WindowMenuLabel(UINT_PTR command);
}
