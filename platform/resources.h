// String tables. The program registers its own table (from res/) at start-up;
// the layer has its own table of framework messages. A lookup tries the
// program's table first, then the layer's. Texts are narrow (GB18030) bytes.
#pragma once

#include <span>

#include "platform/types.h"

namespace platform {

struct StringResource {
    UINT id;
    const char* text;
};

// Replaces the program's table and returns the one it replaces.
std::span<const StringResource> RegisterProgramStrings(std::span<const StringResource> table);
// The text of string nID, or nullptr if neither table has it.
const char* FindString(UINT nID);

}  // namespace platform
