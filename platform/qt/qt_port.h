// The Qt 6 Widgets port of the layer (Linux desktops).
#pragma once

#include <memory>

#include "platform/port.h"

class QApplication;
class QWidget;

namespace platform::qt {

// Before the QApplication: the desktop platform Qt is to use (X11, through
// XWayland in a Wayland session).
void ChooseDesktopPlatform();

// The port for a process whose QApplication exists and outlives it.
std::unique_ptr<Port> NewPort();

// The layer's own words (message box buttons, the Open dialog, menus) in
// Chinese, and Chinese dates and sizes in the Open dialog.
void LoadChineseTranslations(QApplication& app);

}  // namespace platform::qt
