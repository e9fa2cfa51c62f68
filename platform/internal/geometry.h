// Inside the core: the contract's points, sizes and rectangles in the
// framework's terms and back (the same numbers; the framework's are LONGs).
#pragma once

#include "platform/port.h"
#include "platform/types.h"

namespace platform {

inline RECT ToFramework(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline SIZE ToFramework(Size s) { return {s.cx, s.cy}; }
inline Rect ToPort(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
inline Size ToPort(SIZE s) { return {s.cx, s.cy}; }

}  // namespace platform
