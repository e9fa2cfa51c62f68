// The instance counter on Windows: a named mapping in the session's own
// ("Local") namespace, named after the user (SID) and the executable's file
// identity (volume serial and file index). So it is shared by this user's
// processes of one executable file in the session, a copy elsewhere has its
// own, and the system frees it with its last handle, however the process
// that held it ended. Anyone in the session may make an object of that name
// first, so the mapping is owned by the user and open to nobody else, one the
// user does not own is not used, and an object the start cannot use leaves
// it a private counter rather than stopping it.
#include <string>

#include "platform/core/internal/os.h"
#include "platform/os/windows/api.h"

namespace platform::os {
namespace api = windows;

LONG* ReserveCounterRegion() { return static_cast<LONG*>(api::AllocatePages(sizeof(LONG))); }

std::string ShareCounterWord(LONG* region) {
    const std::wstring user = api::UserSid();
    const auto identity = api::FileIdentity(api::ModulePath());
    if (user.empty()) return "cannot identify the user";
    if (!identity) return "cannot identify the executable";
    if (!api::MapNamedOver(L"Local\\ZembrikMD5-instances-" + user + L"-" + *identity, user,
                           sizeof(LONG), region))
        return "cannot map the instance counter";
    return {};
}

}  // namespace platform::os
