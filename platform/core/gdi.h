// Drawing: rectangles, device contexts, stock brushes, icons and system metrics.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/types.h"

class CWnd;

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    operator LPRECT() { return this; }  // NOLINT: as the framework's
};

// A device context: where a handler draws. Outside a real paint (a message sent
// by the program itself) it draws nothing.
class CDC {
public:
    CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON hIcon);

    HDC m_hDC;
};

// Begins painting a window for the length of a WM_PAINT handler.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
};

HGDIOBJ GetStockObject(int nObject);
int GetSystemMetrics(int nIndex);

// ---- Icons -----------------------------------------------------------------
// The program's icon table: platform/core/resources.h.
// The module whose resources LoadIcon reads: the program's.
HINSTANCE AfxGetResourceHandle();
// A shared icon of the program's resources, never destroyed. The port decodes
// the image when the icon is first shown. nullptr if there is no such icon.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
