// The running process as the operating system knows it.
#pragma once

#include <string>

namespace platform {

// The executable's full path in the file system's own encoding (UTF-8 here);
// empty if the system cannot tell.
std::string ExecutablePath();

}  // namespace platform

namespace platform {

// This machine's host name, as file:// URIs of its own files may name it.
std::string MachineHostName();

}  // namespace platform
