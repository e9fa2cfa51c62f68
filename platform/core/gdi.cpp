// Device contexts, stock brushes and system metrics.
#include "platform/core/gdi.h"

#include "platform/core/internal/window_handle.h"
#include "platform/port.h"
#include "platform/core/wnd.h"

HGDIOBJ GetStockObject(int nObject) {
    static HBRUSH__ white{0xFFFFFF};
    return nObject == WHITE_BRUSH ? &white : nullptr;
}

// The icon sizes are the desktop's; nothing else is asked for.
int GetSystemMetrics(int nIndex) {
    const platform::Size icon = platform::ThePort().IconSize(nullptr);
    return nIndex == SM_CXICON ? icon.cx : nIndex == SM_CYICON ? icon.cy : 0;
}

CDC::CDC() : m_hDC(new HDC__) {}

CDC::~CDC() { delete m_hDC; }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    if (hIcon == nullptr) return FALSE;
    if (m_hDC->paint) m_hDC->paint->DrawIcon(x, y, hIcon);
    return TRUE;
}

// The desktop lets a window be painted only while it is being painted; a
// WM_PAINT the program sends itself paints nothing.
CPaintDC::CPaintDC(CWnd* pWnd) {
    HWND hWnd = pWnd ? pWnd->m_hWnd : nullptr;
    if (hWnd && hWnd->IsDialog() && hWnd->paint) {
        m_hDC->paint = hWnd->paint;
        m_hDC->paint->Begin();
    }
}

CPaintDC::~CPaintDC() {
    if (m_hDC->paint) m_hDC->paint->End();
}
