// A handler that refreshes a control once per row: the text the program
// holds is exact after every row, the control is brought up to date once
// when the handler returns, and before a box shows over it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/internal/dispatch.h"
#include "platform/core/internal/uri_list.h"
#include "platform/port.h"
#include "tests/support/recording_port.h"
#include "tests/support/seams.h"
#include "tests/support/test_dialog.h"

namespace {

using platform::testing::RecordingPort;

// Counts the edit's updates and keeps what it showed when a box came up.
class CountingPort final : public RecordingPort {
public:
    HWND edit = nullptr;
    int updates = 0;
    std::vector<std::string> shownUnderBoxes;

    void SetText(HWND hWnd, std::string_view narrow) override {
        if (hWnd == edit) ++updates;
        RecordingPort::SetText(hWnd, narrow);
    }
    void AppendText(HWND hWnd, std::string_view tail) override {
        if (hWnd == edit) ++updates;
        RecordingPort::AppendText(hWnd, tail);
    }
    platform::BoxAnswer DoMessageBox(const platform::BoxRequest&) override {
        shownUnderBoxes.push_back(windows[edit].text);
        return platform::BoxAnswer::Ok;
    }
};

// Installed for a scope, and the previous port back however the scope ends.
class ScopedPort {
public:
    explicit ScopedPort(platform::Port& port) : m_previous(platform::InstallPort(&port)) {}
    ~ScopedPort() { platform::InstallPort(m_previous); }
    ScopedPort(const ScopedPort&) = delete;
    ScopedPort& operator=(const ScopedPort&) = delete;

private:
    platform::Port* m_previous;
};

// A row per dropped path, refreshed after each; a path "box" reports a
// failure in a box; "read" reads the control back into readBack.
class RowsDialog : public testdlg::TestDialog {
public:
    std::vector<std::string> readBack;

    void OnDropFiles(HDROP hDrop) {
        char path[MAX_PATH];
        const UINT count = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            DragQueryFileA(hDrop, i, path, MAX_PATH);
            if (std::string(path) == "box") AfxMessageBox("failed", MB_ICONSTOP);
            if (std::string(path) == "read") {
                CString shown;
                GetDlgItem(testdlg::IDC_TEXT)->GetWindowText(shown);
                readBack.push_back(shown.Bytes());
            }
            m_strText += path;
            m_strText += "\r\n";
            UpdateData(FALSE);
        }
        DragFinish(hDrop);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RowsDialog, testdlg::TestDialog)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

class TextRefresh : public ::testing::Test {
protected:
    // Runs body in the dialog's modal run, counting the edit's updates from there.
    void InWindow(const std::function<void()>& body) {
        m_port.Post(nullptr, [&] {
            m_port.edit = m_dlg.GetDlgItem(testdlg::IDC_TEXT)->m_hWnd;
            m_port.updates = 0;
            body();
            m_dlg.EndDialog(IDCANCEL);
        });
        m_dlg.DoModal();
    }
    void Drop(std::vector<std::string> paths) {
        platform::Dispatch(m_dlg.m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(platform::NewDrop(std::move(paths))),
                           0);
    }
    std::string Shown() { return m_port.windows[m_port.edit].text; }

    const platform::testing::ScopedTemplates m_templates{testdlg::kTemplates};
    CountingPort m_port;
    ScopedPort m_installed{m_port};
    RowsDialog m_dlg;
};

TEST_F(TextRefresh, ADropOfManyRowsUpdatesTheControlOnceWithTheExactText) {
    InWindow([&] {
        std::vector<std::string> paths;
        for (int i = 0; i < 500; ++i) paths.push_back("/files/" + std::to_string(i));
        Drop(paths);
        EXPECT_EQ(m_port.updates, 1);
        EXPECT_EQ(Shown(), m_dlg.m_strText.Bytes());

        // A second drop only adds its tail; Clear-like replacement shows whole.
        Drop({"/files/more"});
        EXPECT_EQ(Shown(), m_dlg.m_strText.Bytes());
        m_dlg.m_strText = "new\r\n";
        m_dlg.UpdateData(FALSE);
        Drop({"/files/after"});
        EXPECT_EQ(Shown(), "new\r\n/files/after\r\n");
        EXPECT_EQ(m_port.updates, 3);
    });
}

TEST_F(TextRefresh, RowsBeforeABoxShowBehindItAndReadingTheControlGivesTheExactText) {
    InWindow([&] {
        Drop({"/a", "/b", "box", "read", "/c"});
        ASSERT_EQ(m_port.shownUnderBoxes.size(), 1u);
        EXPECT_EQ(m_port.shownUnderBoxes[0], "/a\r\n/b\r\n");
        ASSERT_EQ(m_dlg.readBack.size(), 1u);
        EXPECT_EQ(m_dlg.readBack[0], "/a\r\n/b\r\nbox\r\n");
        EXPECT_EQ(Shown(), "/a\r\n/b\r\nbox\r\nread\r\n/c\r\n");
    });
}

TEST_F(TextRefresh, AWindowThatGoesWithATextWaitingIsForgotten) {
    InWindow([&] {
        m_dlg.m_strText = "waiting\r\n";
        m_dlg.UpdateData(FALSE);
    });  // the run ends and the window goes with its text still waiting
    EXPECT_EQ(m_port.updates, 0);
    platform::Dispatch(nullptr, WM_PAINT);  // the next event flushes nothing that is gone
    EXPECT_EQ(m_port.updates, 0);
}

}  // namespace
