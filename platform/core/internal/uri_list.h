// Inside the layer: the local files a text/uri-list names (the desktop's drag
// and drop format), and the drop object the program queries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/types.h"

namespace platform {

// The narrow paths of the list's local file:// URIs, in its order; other URIs
// are left out. A path whose decoded bytes hold a NUL is given as an empty
// path (which can open nothing), never cut short onto another file. The bytes
// are not decoded as UTF-8 first, so a name that is not valid UTF-8 reaches
// the narrow conversion as it is. A damaged list gives no path at all: one
// holding a control byte (no URI and no line end of the list has one; NULs
// ending the list, as some programs end their data, are left out), or
// naming the same URI twice (a selection holds each item once). KWin 5.27's
// bridge from a Wayland drag to an X window can hand over a large list with
// a block of its own uninitialised memory inside (binary bytes, or stale
// copies of the list's earlier lines): listed, it made rows of paths never
// dropped.
std::vector<std::string> UriListPaths(std::string_view uriList);

// A drop of these narrow paths, as WM_DROPFILES delivers it; DragFinish releases it.
HDROP NewDrop(std::vector<std::string> narrowPaths);
}  // namespace platform
