// A Linux service for the process's entry point, before any toolkit starts.
#pragma once

namespace platform {

// A session without a usable $XDG_RUNTIME_DIR (unset, as from ssh or a
// service, or another user's, as after su, or not 0700) is given the instance
// counter's private folder as its runtime folder, so that the toolkit makes no
// folder of its own (Qt would make /tmp/runtime-<user>). The program writes
// nothing but its counter; a folder that cannot be had leaves the environment
// as it was.
void ProvideRuntimeFolder();

}  // namespace platform
