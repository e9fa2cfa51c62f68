// The instance counter: one word shared by every process of the same executable
// file (device and inode) run by the same user. It lives while one of them
// lives and is back at 0 for the next start once the last has ended, however it
// ended. A copy of the executable at another path has a counter of its own.
#pragma once

#include "platform/core/types.h"

// The program's name for the shared word. Until BindInstanceCounter has run it
// refers to a word of this process only, holding 0.
extern LONG& g_nInstanceCount;

namespace platform {

// Makes g_nInstanceCount the word shared with the other processes of this
// executable. The entry point calls it once, before InitInstance. If the shared
// word cannot be set up, the counter stays a word of this process (so the start
// passes), a note goes to stderr, and the result is false.
bool BindInstanceCounter();

}  // namespace platform
