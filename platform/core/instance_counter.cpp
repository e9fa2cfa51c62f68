// The instance counter's word, the same on every system: g_nInstanceCount
// refers to the first word of a region of its own, so that binding can put the
// shared word in its place without moving the reference. Until then (or if
// binding fails) the word is private and zero.
#include "platform/core/instance_counter.h"

#include <cstdio>
#include <string>

#include "platform/core/internal/os.h"

namespace platform {
namespace {

LONG& CounterSlot() {
    static LONG* const slot = [] {
        static LONG processLocal = 0;
        LONG* region = os::ReserveCounterRegion();
        return region ? region : &processLocal;
    }();
    return *slot;
}

}  // namespace

bool BindInstanceCounter() {
    const std::string failure = os::ShareCounterWord(&CounterSlot());
    if (failure.empty()) return true;
    std::fprintf(stderr, "%s; the instance counter is this process's own\n", failure.c_str());
    return false;
}

}  // namespace platform

LONG& g_nInstanceCount = platform::CounterSlot();
