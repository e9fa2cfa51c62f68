// The desktop platform Qt runs the program on: X11 wherever an X server is
// reachable, in a Wayland session too (through XWayland).
//
// On Wayland a client cannot say which title-bar buttons its window has (GNOME
// leaves the bar to Qt's own decoration, which draws minimise and maximise
// buttons for any window; KWin adds minimise), nor where its windows open; on
// X11 the window manager reads both from the window (Motif hints, the position
// the layer centres it at), and GNOME and KDE bridge drops from Wayland
// programs to X11 windows. Without an X server (no XWayland), Qt's own choice
// stands, Wayland where there is one; so does Wayland where the X server named
// cannot be reached (Qt tries the platforms listed in turn). A platform other
// than Wayland asked for in QT_QPA_PLATFORM (offscreen, vnc, ...) is left as
// asked.
#include <cstdlib>
#include <string_view>

#include "platform/qt/qt_port.h"

namespace platform::qt {

void ChooseDesktopPlatform() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return;
    const char* asked = std::getenv("QT_QPA_PLATFORM");
    if (asked != nullptr && asked[0] != '\0' && !std::string_view(asked).starts_with("wayland")) return;
    setenv("QT_QPA_PLATFORM", "xcb;wayland", 1);
}

}  // namespace platform::qt
