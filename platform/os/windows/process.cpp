/*
 * Reads the executable's string resources, its path and the computer's name through the Windows
 * calls, converting each wide result to UTF-8.
 */
#include "platform/core/internal/process.h"

#include "platform/os/windows/api.h"

namespace platform {
namespace api = os::windows;

std::optional<std::string> ExecutableString(UINT nID) {
    const std::optional<std::wstring> text = api::ModuleString(nID);
    if (!text) return std::nullopt;
    return api::WideToUtf8(*text);
}

std::string ExecutablePath() { return api::WideToUtf8(api::ModulePath()); }

std::string MachineHostName() { return api::WideToUtf8(api::ComputerName()); }

}  // namespace platform
