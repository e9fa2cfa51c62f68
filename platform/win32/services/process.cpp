/*
 * Gives the executable's path and the computer name as UTF-8, each converted from the system's
 * wide-character answer.
 */
#include "platform/internal/process.h"

#include "platform/win32/services/api.h"

namespace platform {
namespace api = win32::services;

std::string ExecutablePath() { return api::WideToUtf8(api::ModulePath()); }

std::string MachineHostName() { return api::WideToUtf8(api::ComputerName()); }

}  // namespace platform
