/*
 * Answers questions about the running process on Linux: the executable's path, read from the
 * /proc/self/exe link, and the host name; ExecutableString always returns no string.
 */
#include "platform/core/internal/process.h"

#include <unistd.h>

namespace platform {

std::optional<std::string> ExecutableString(UINT) { return std::nullopt; }

std::string ExecutablePath() {
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    // A link that fills the whole 4096-byte buffer may have been cut short, so it counts as
    // unknown.
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

}  // namespace platform

namespace platform {

std::string MachineHostName() {
    char name[256] = {};
    // Passing one byte less keeps the zeroed last byte as a terminator even if the name is cut.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

}  // namespace platform
