// The running process as the operating system knows it.
#pragma once

#include <optional>
#include <string>

#include "platform/core/types.h"

namespace platform {

// The executable's own string resource nID, UTF-8, if it carries one: on
// Windows the program's string table is a resource of the executable; on
// Linux the executable carries none.
std::optional<std::string> ExecutableString(UINT nID);

// The executable's full path in the file system's own encoding (UTF-8 here);
// empty if the system cannot tell.
std::string ExecutablePath();

}  // namespace platform

namespace platform {

// This machine's host name, as file:// URIs of its own files may name it.
std::string MachineHostName();

}  // namespace platform
