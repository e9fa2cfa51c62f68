// A small dialog of the tests' own, from a template registered by the tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/dlgtemplate.h"
#include "platform/core/drop.h"
#include "platform/core/dialog.h"

namespace testdlg {

inline constexpr UINT IDD_TEST = 900;
// Uses the same controls as IDD_TEST, but its template leaves out WS_EX_ACCEPTFILES.
inline constexpr UINT IDD_TEST_NO_DROPS = 901;
inline constexpr int IDC_TEXT = 100;

// The narrow name of the Song face, "宋体" in GB18030.
inline constexpr const char* kSongFace = "\xCB\xCE\xCC\xE5";

// Both templates share these items, created in order: OK as the default push button, the read-only
// multiline edit, then Cancel.
inline constexpr platform::DialogItemTemplate kItems[] = {
    {"Button", IDOK, "OK", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 10, 150, 40,
     14},
    {"Edit", IDC_TEXT, "", 0,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_AUTOHSCROLL |
         ES_READONLY,
     0, 0, 0, 200, 140},
    {"Button", IDCANCEL, "Cancel", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 60, 150, 40, 14},
};

inline constexpr platform::DialogTemplate kTemplates[] = {
    {IDD_TEST, platform::DialogForm::Extended,
     DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_ACCEPTFILES, 0, 0, 200,
     170, "Test", kSongFace, 9, kItems},
    {IDD_TEST_NO_DROPS, platform::DialogForm::Extended,
     DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 200, 170, "Test",
     kSongFace, 9, kItems},
};

// Records what reaches its handlers.
class TestDialog : public CDialog {
public:
    // Defaults to the template that accepts dropped files.
    explicit TestDialog(UINT nIDTemplate = IDD_TEST) : CDialog(nIDTemplate) {}
    // Destroys the window when the dialog object itself goes away.
    ~TestDialog() override { DestroyWindow(); }

    std::vector<std::vector<std::string>> drops;  // narrow paths of each drop
    std::vector<UINT> sysCommands;
    CString m_strText;

    // Asking with index 0xFFFFFFFF returns the number of files, and each path is then copied into
    // its own buffer. A drop of zero files still appends an empty list. DragFinish releases the
    // handle, so it must come after the last query.
    void OnDropFiles(HDROP hDrop) {
        std::vector<std::string> paths;
        const UINT count = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char path[MAX_PATH];
            DragQueryFileA(hDrop, i, path, MAX_PATH);
            paths.emplace_back(path);
        }
        drops.push_back(paths);
        DragFinish(hDrop);
    }

    // Records the command first, then passes it on so the default window-menu handling still runs.
    void OnSysCommand(UINT nID, LPARAM lParam) {
        sysCommands.push_back(nID);
        CDialog::OnSysCommand(nID, lParam);
    }

protected:
    // Moves m_strText to or from the read-only edit control during data exchange.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_TEXT, m_strText); }
    DECLARE_MESSAGE_MAP()
};

}  // namespace testdlg
