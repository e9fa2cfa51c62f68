// CMenu and the window menu: what it holds, how its items are labelled, and
// what choosing an item sends.
#include "platform/core/menu.h"

#include "platform/core/codepage.h"
#include "platform/port.h"
#include "platform/core/internal/layer_strings.h"
#include "platform/core/internal/dispatch.h"
#include "platform/core/internal/menu_private.h"
#include "platform/core/internal/window_handle.h"

namespace platform {
namespace {

// The layer's own items: Move, and Close with its shortcut.
std::vector<MenuItem> LayerItems() {
    return {{MF_STRING, SC_MOVE, WindowMenuLabel(SC_MOVE)}, {MF_STRING, SC_CLOSE, WindowMenuLabel(SC_CLOSE)}};
}

bool IsLayerItem(const MenuItem& item) { return item.id == SC_MOVE || item.id == SC_CLOSE; }

MenuEntry EntryOf(const MenuItem& item) {
    if (item.flags & MF_SEPARATOR) return {true, 0, {}};
    return {false, item.id, NarrowToUtf8(item.text)};
}

// What a desktop with a menu of its own shows after its items.
void MenuChanged(const HMENU__& menu) {
    if (menu.owner == nullptr) return;
    std::vector<MenuEntry> programItems;
    for (const MenuItem& item : menu.items)
        if (!IsLayerItem(item)) programItems.push_back(EntryOf(item));
    ThePort().WindowMenuChanged(menu.owner, programItems);
}

}  // namespace

void ResetWindowMenu(HMENU__& menu) {
    menu.items = LayerItems();
    MenuChanged(menu);
}

HMENU__& WindowMenu(HWND dialog) {
    if (!dialog->windowMenu) {
        dialog->windowMenu = std::make_unique<HMENU__>();
        dialog->windowMenu->items = LayerItems();
        dialog->windowMenu->owner = dialog;
        dialog->windowMenuObject = std::make_unique<CMenu>();
        dialog->windowMenuObject->m_hMenu = dialog->windowMenu.get();
    }
    return *dialog->windowMenu;
}

bool IsProgramMenuItem(HWND dialog, UINT_PTR id) {
    if (!dialog->windowMenu) return false;
    for (const MenuItem& item : dialog->windowMenu->items)
        if (!(item.flags & MF_SEPARATOR) && !IsLayerItem(item) && item.id == id) return true;
    return false;
}

Handling OpenWindowMenu(HWND dialog, Point screen) {
    if (dialog == nullptr || !(dialog->style & WS_SYSMENU)) return Handling::LeftToDesktop;
    const ShowTextsWhenDone show;
    std::vector<MenuEntry> entries;  // taken now: a handler may change the menu
    for (const MenuItem& item : WindowMenu(dialog).items) entries.push_back(EntryOf(item));
    // Sent, not dispatched: the layer's Move is the core's to carry out, never the desktop's.
    if (const auto chosen = ThePort().PopupMenu(dialog, entries, screen)) Send(dialog, WM_SYSCOMMAND, *chosen, 0);
    return Handling::Taken;
}

}  // namespace platform

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem) {
    if (hMenu == nullptr) return FALSE;
    if (uFlags & MF_SEPARATOR)
        hMenu->items.push_back({MF_SEPARATOR, 0, {}});
    else
        hMenu->items.push_back({uFlags, uIDNewItem, lpNewItem ? lpNewItem : ""});
    platform::MenuChanged(*hMenu);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
