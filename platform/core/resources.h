// String tables and the icon table. On Linux the program registers its own table (from res/) at
// start-up; on Windows its strings are the executable's string table, and a
// table is registered only by a test, in their place. The layer has its own
// table of framework messages. A lookup tries the program's strings first,
// then the layer's. Texts are narrow (GB18030) bytes.
#pragma once

#include <span>

#include "platform/core/types.h"

namespace platform {

struct StringResource {
    UINT id;
    const char* text;
};

// Replaces the program's table and returns the one it replaces.
std::span<const StringResource> RegisterProgramStrings(std::span<const StringResource> table);
// The program's registered table, empty if none is.
std::span<const StringResource> ProgramStrings();
// The text of string nID in table, or nullptr.
const char* FindString(std::span<const StringResource> table, UINT nID);

// An icon of the program's resources: an image file (XPM) embedded as bytes.
struct IconResource {
    UINT id;
    std::span<const unsigned char> image;
};
// Replaces the program's icon table (res/ registers it before main; tests may
// register their own).
void RegisterProgramIcons(std::span<const IconResource> table);

}  // namespace platform
