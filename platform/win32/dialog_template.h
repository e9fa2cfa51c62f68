// Inside the Win32 port: a dialog template of the layer as the system's
// extended template (DLGTEMPLATEEX), in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/port.h"

namespace platform::win32 {

// Words of the template, DWORD-aligned where the system wants it; texts in
// UTF-16 from the narrow code page; an SS_ICON control names its icon by number.
std::vector<std::uint16_t> ExtendedTemplate(const DialogTemplate& tmpl);

}  // namespace platform::win32
