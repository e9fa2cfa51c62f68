// CMenu and the window menu: what it holds, and what choosing an item sends.
#include "platform/window_handle.h"

namespace platform {

namespace {

// The layer's own items, in the desktop's words when shown.
std::vector<MenuItem> LayerItems() { return {{MF_STRING, SC_MOVE, {}, "&Move"}, {MF_STRING, SC_CLOSE, {}, "&Close"}}; }

}  // namespace

// Drops every item the program appended, leaving only Move and Close, and tells the port only if a
// dialog owns the menu.
void ResetWindowMenu(HMENU__& menu) {
    menu.items = LayerItems();
    if (menu.owner) ThePort().WindowMenuChanged(menu.owner);
}

// Made once per dialog and kept by it, so later calls return the same menu and appended items
// stay; the CMenu wraps the same HMENU__.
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

void OpenWindowMenu(HWND dialog, POINT screen) {
    // A null dialog or one without WS_SYSMENU gets no menu; otherwise texts are flushed before
    // tracking runs the desktop's events, and no choice sends nothing.
    if (dialog == nullptr || !(dialog->style & WS_SYSMENU)) return;
    const std::vector<MenuItem> items = WindowMenu(dialog).items;  // a handler may change the menu
    FlushWindowTexts();
    if (const auto chosen = ThePort().TrackPopupMenu(dialog, items, screen))
        Dispatch(dialog, WM_SYSCOMMAND, *chosen, 0);
}

}  // namespace platform

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    // Goes through the window's CWnd, so a handle without one gets a null menu.
    CMenu* menu = hWnd && hWnd->wnd ? hWnd->wnd->GetSystemMenu(bRevert) : nullptr;
    return menu ? menu->m_hMenu : nullptr;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem) {
    if (hMenu == nullptr) return FALSE;
    if (uFlags & MF_SEPARATOR)
        hMenu->items.push_back({MF_SEPARATOR, 0, {}});
    else
        hMenu->items.push_back({uFlags, uIDNewItem, lpNewItem ? lpNewItem : ""});
    // Only a dialog's window menu is shown by the port, so only then is it told to update.
    if (hMenu->owner) platform::ThePort().WindowMenuChanged(hMenu->owner);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    // A CMenu whose m_hMenu is null appends nothing and returns FALSE.
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
