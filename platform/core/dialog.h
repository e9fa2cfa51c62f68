// CDialog: a window made from a dialog template and run modally.
#pragma once

#include <memory>

#include "platform/core/wnd.h"

// ---- Dialogs -------------------------------------------------------------
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}
    ~CDialog() override;

    // Creates the window from the template, initialises it, shows it centred and
    // runs a modal loop until EndDialog; returns EndDialog's code, or -1 when
    // the window cannot be created.
    virtual int DoModal();
    BOOL DestroyWindow();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();

protected:
    virtual void OnOK();
    virtual void OnCancel();
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<HWND__> PrepareWindow(HWND& ownerWindow);
    BOOL InitWindow(HWND ownerWindow);
    int m_nModalResult = -1;
};
