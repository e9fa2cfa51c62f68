// The process's life with the Win32 port installed, for the entry point
// (which sees the system's headers, not the layer's).
#pragma once

namespace platform::win32 {

// Common controls, the port, then the program's start-up; the exit code.
int RunProgram();

}  // namespace platform::win32
