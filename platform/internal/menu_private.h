// Inside the core: what a menu holds.
#pragma once

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/port.h"

namespace platform {

// An item as the program appended it, or one of the layer's own.
struct MenuItem {
    UINT flags;
    UINT_PTR id;
    std::string text;  // narrow
};

}  // namespace platform

struct HMENU__ {
    std::vector<platform::MenuItem> items;
    HWND owner = nullptr;  // the dialog whose window menu it is
};
