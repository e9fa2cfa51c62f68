// The Qt widget behind a window of the layer, as the Qt port binds it.
#pragma once

#include <QWidget>

#include "platform/port.h"

namespace testsupport {

inline QWidget* WidgetOf(platform::Window window) { return static_cast<QWidget*>(platform::NativeOf(window)); }

}  // namespace testsupport
