// Inside the layer: what a menu holds.
#pragma once

#include <vector>

#include "platform/menu.h"
#include "platform/port.h"

struct HMENU__ {
    std::vector<platform::MenuItem> items;
    HWND owner = nullptr;  // the dialog whose window menu it is
};
