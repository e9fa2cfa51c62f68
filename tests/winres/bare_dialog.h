// The dialog procedure of the start-up yardsticks: the dialog does nothing
// of its own and closes when asked.
#pragma once

#include <windows.h>

inline INT_PTR CALLBACK BareDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: return TRUE;
        case WM_CLOSE: EndDialog(dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}
