// Inside the core: what a menu holds, and a dialog's window menu (menu.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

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

namespace platform {

// The window menu of a dialog, made with the layer's items when first asked for.
HMENU__& WindowMenu(HWND dialog);
// The layer's window menu: Move and Close.
void ResetWindowMenu(HMENU__& menu);
// Whether id is an item the program appended to the dialog's window menu.
bool IsProgramMenuItem(HWND dialog, UINT_PTR id);

}  // namespace platform
