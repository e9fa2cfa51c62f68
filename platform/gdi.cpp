// Device contexts, stock brushes and system metrics.
#include "platform/gdi.h"

#include "platform/window_handle.h"

HGDIOBJ GetStockObject(int nObject) {
    static HBRUSH__ white{0xFFFFFF};
    return nObject == WHITE_BRUSH ? &white : nullptr;
}

int GetSystemMetrics(int nIndex) { return platform::ThePort().SystemMetric(nIndex); }

CDC::CDC() : m_hDC(new HDC__) {}

CDC::~CDC() { delete m_hDC; }

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    platform::ThePort().DrawIcon(m_hDC, x, y, hIcon);  // draws nothing without an icon
    return hIcon ? TRUE : FALSE;
}

// The desktop lets a window be painted only while it is being painted; a
// WM_PAINT the program sends itself paints nothing.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
    HWND hWnd = pWnd ? pWnd->m_hWnd : nullptr;
    if (hWnd && hWnd->IsDialog() && hWnd->painting) {
        m_hDC->hWnd = hWnd;
        m_hDC->painter = platform::ThePort().BeginPaint(hWnd);
    }
}

CPaintDC::~CPaintDC() {
    if (m_hDC->painter) platform::ThePort().EndPaint(m_hDC->painter);
}
