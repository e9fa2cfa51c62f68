// CMenu and the window menu: what it holds, and what choosing an item sends.
#include "platform/window_handle.h"

namespace platform {

void ResetWindowMenu(HMENU__& menu) {
    menu.items = {{MF_STRING, SC_MOVE, {}, "&Move"}, {MF_STRING, SC_CLOSE, {}, "&Close"}};
}

HMENU__& WindowMenu(HWND dialog) {
    if (!dialog->windowMenu) {
        dialog->windowMenu = std::make_unique<HMENU__>();
        ResetWindowMenu(*dialog->windowMenu);
        dialog->windowMenuObject = std::make_unique<CMenu>();
        dialog->windowMenuObject->m_hMenu = dialog->windowMenu.get();
    }
    return *dialog->windowMenu;
}

void OpenWindowMenu(HWND dialog, POINT screen) {
    if (dialog == nullptr || !(dialog->style & WS_SYSMENU)) return;
    const std::vector<MenuItem> items = WindowMenu(dialog).items;  // a handler may change the menu
    if (const auto chosen = ThePort().TrackPopupMenu(dialog, items, screen))
        Dispatch(dialog, WM_SYSCOMMAND, *chosen, 0);
}

}  // namespace platform

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
    CMenu* menu = hWnd && hWnd->wnd ? hWnd->wnd->GetSystemMenu(bRevert) : nullptr;
    return menu ? menu->m_hMenu : nullptr;
}

BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCTSTR lpNewItem) {
    if (hMenu == nullptr) return FALSE;
    if (uFlags & MF_SEPARATOR)
        hMenu->items.push_back({MF_SEPARATOR, 0, {}});
    else
        hMenu->items.push_back({uFlags, uIDNewItem, lpNewItem ? lpNewItem : ""});
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}
