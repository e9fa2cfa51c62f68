// The instance counter on Windows: a named mapping in the session's own
// ("Local") namespace, named after the executable's file identity (volume serial and
// file index). So it is shared by this session's processes of one executable
// file, a copy elsewhere has its own, another user's or session's process
// cannot touch it, and the system frees it with its last handle, however the
// process that held it ended.
#include "platform/instance_counter.h"

#include <cstdio>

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
    if (const auto identity = windows::FileIdentity(windows::ModulePath()); !identity)
        failure = "cannot identify the executable";
    else if (!windows::MapNamedOver(L"Local\\ZembrikMD5-instances-" + *identity, sizeof(LONG), &CounterSlot()))
        failure = "cannot map the instance counter";
    if (failure == nullptr) return true;
    std::fprintf(stderr, "%s; the instance counter is this process's own\n", failure);
    return false;
}

}  // namespace platform

LONG& g_nInstanceCount = platform::CounterSlot();
