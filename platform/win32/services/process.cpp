#include "platform/process.h"

#include "platform/win32/services/api.h"

namespace platform {

std::string ExecutablePath() { return windows::WideToUtf8(windows::ModulePath()); }

std::string MachineHostName() { return windows::WideToUtf8(windows::ComputerName()); }

}  // namespace platform
