// Inside the core: a dialog's control, its handle and the CWnd the program
// reaches it through.
#pragma once

#include "platform/core/internal/window_handle.h"
#include "platform/core/wnd.h"

struct HWND__::Control {
    HWND__ handle;
    CWnd wnd;
};
