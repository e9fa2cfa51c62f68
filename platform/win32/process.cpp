/*
 * Reports the executable's path and the computer name as UTF-8, converted from wide strings.
 */
#include "platform/process.h"

#include "platform/win32/api.h"

namespace platform {

std::string ExecutablePath() { return win32::WideToUtf8(win32::ModulePath()); }

std::string MachineHostName() { return win32::WideToUtf8(win32::ComputerName()); }

}  // namespace platform
