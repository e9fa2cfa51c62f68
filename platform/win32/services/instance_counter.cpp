// The instance counter on Windows: a named mapping in the session's own
// ("Local") namespace, named after the user (SID) and the executable's file
// identity (volume serial and file index). So it is shared by this user's
// processes of one executable file in the session, a copy elsewhere has its
// own, and the system frees it with its last handle, however the process
// that held it ended. Anyone in the session may make an object of that name
// first, so the mapping is owned by the user and open to nobody else, one the
// user does not own is not used, and an object the start cannot use leaves
// it a private counter rather than stopping it.
#include "platform/instance_counter.h"

#include <cstdio>
#include <string>

#include "platform/win32/services/api.h"

namespace platform {
namespace {

// The word g_nInstanceCount refers to sits at the start of a region of its
// own, so that binding can put the shared mapping in its place without
// moving the reference. Until then (or if binding fails) it is private and zero.
LONG& CounterSlot() {
    static LONG* const slot = [] {
        static LONG processLocal = 0;
        void* pages = windows::AllocatePages(sizeof(LONG));
        return pages ? static_cast<LONG*>(pages) : &processLocal;
    }();
    return *slot;
}

}  // namespace

bool BindInstanceCounter() {
    const char* failure = nullptr;
    const std::wstring user = windows::UserSid();
    const auto identity = windows::FileIdentity(windows::ModulePath());
    if (user.empty())
        failure = "cannot identify the user";
    else if (!identity)
        failure = "cannot identify the executable";
    else if (!windows::MapNamedOver(L"Local\\ZembrikMD5-instances-" + user + L"-" + *identity, user,
                                    sizeof(LONG), &CounterSlot()))
        failure = "cannot map the instance counter";
    if (failure == nullptr) return true;
    std::fprintf(stderr, "%s; the instance counter is this process's own\n", failure);
    return false;
}

}  // namespace platform

LONG& g_nInstanceCount = platform::CounterSlot();
