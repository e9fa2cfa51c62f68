// The promises of the port contract, the same tests on every port: each
// port's suite compiles this file with its own desktop (native.h). The
// dialogs are the program's own templates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/dlgtemplate.h"
#include "res/resource.h"
#include "tests/contract/native.h"
#include "tests/support/narrow.h"
#include "tests/support/seams.h"

namespace {

using platform::testing::WhileShown;

// Counts the Cancels that reach it.
class CountingDialog : public CDialog {
public:
    CountingDialog() : CDialog(IDD_ABOUT) {}
    int cancels = 0;

protected:
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
};

// The desktop's close is the dialog's Cancel, unless the dialog is ending:
// then it ends with the code it was given.
TEST(PortContract, CloseIsCancelUnlessTheDialogIsEnding) {
    struct Case {
        const char* name;
        bool endFirst;
        int result;
        int cancels;
    };
    for (const Case& c : {Case{"close", false, IDCANCEL, 1}, Case{"close while ending", true, IDOK, 0}}) {
        SCOPED_TRACE(c.name);
        CountingDialog dlg;
        const int result = WhileShown(dlg, [&] {
            if (c.endFirst) dlg.EndDialog(IDOK);
            contract::RequestClose(dlg.m_hWnd);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dlg.cancels, c.cancels);
    }
}

// Each control is bound to the desktop window made for it (in template
// order, so each shows its own text), each window of the desktop names its
// control, and once the dialog is gone none does.
TEST(PortContract, ControlsAreBoundToTheirOwnWindowsUntilTheDialogGoes) {
    const platform::DialogTemplate* tmpl = platform::FindDialogTemplate(IDD_MAIN);
    ASSERT_NE(tmpl, nullptr);
    CDialog dlg(IDD_MAIN);
    std::vector<void*> natives;
    WhileShown(dlg, [&] {
        natives.push_back(platform::NativeOf(dlg.m_hWnd));
        for (const platform::DialogItemTemplate& item : tmpl->items) {
            if (item.id == IDC_STATIC) continue;
            SCOPED_TRACE(item.id);
            CWnd* control = dlg.GetDlgItem(item.id);
            ASSERT_NE(control, nullptr);
            void* native = platform::NativeOf(control->m_hWnd);
            EXPECT_EQ(platform::WindowOfNative(native), control->m_hWnd);
            EXPECT_EQ(contract::ShownText(control->m_hWnd), testsupport::Utf8FromNarrow(item.text));
            natives.push_back(native);
        }
    });
    for (void* native : natives) {
        EXPECT_NE(native, nullptr);
        EXPECT_EQ(platform::WindowOfNative(native), nullptr);
    }
}

// A text the program set and read back is what the desktop shows; a text
// that grew at its end shows whole, with the caret and the view back at the
// start wherever the user had put them.
TEST(PortContract, AGrownTextShowsWholeFromItsStart) {
    CDialog dlg(IDD_MAIN);
    WhileShown(dlg, [&] {
        CWnd* listing = dlg.GetDlgItem(IDC_LISTING);
        ASSERT_NE(listing, nullptr);
        std::string rows;
        for (int i = 0; i < 200; ++i) rows += "文件 " + std::to_string(i) + "\r\n";
        CString text(testsupport::NarrowFromUtf8(rows));
        CString read;
        listing->SetWindowText(text);
        listing->GetWindowText(read);
        EXPECT_EQ(read, text);
        EXPECT_EQ(contract::ShownText(listing->m_hWnd), rows);

        contract::CaretToEnd(listing->m_hWnd);
        ASSERT_GT(contract::ViewOf(listing->m_hWnd).firstLine, 0);
        rows += "最后\r\n";
        text += CString(testsupport::NarrowFromUtf8("最后\r\n"));
        listing->SetWindowText(text);
        listing->GetWindowText(read);
        EXPECT_EQ(read, text);
        EXPECT_EQ(contract::ShownText(listing->m_hWnd), rows);
        const contract::EditView view = contract::ViewOf(listing->m_hWnd);
        EXPECT_EQ(view.caret, 0);
        EXPECT_EQ(view.firstLine, 0);
    });
}

// A task posted to a window runs once the current event is done, but never
// after the window is gone.
TEST(PortContract, APostedTaskRunsOnlyWhileItsWindowIsThere) {
    for (const bool endFirst : {false, true}) {
        SCOPED_TRACE(endFirst ? "ended first" : "still shown");
        CDialog dlg(IDD_ABOUT);
        bool ran = false;
        WhileShown(dlg, [&] {
            platform::ThePort().Post(dlg.m_hWnd, [&] { ran = true; });
            if (endFirst) {
                dlg.EndDialog(IDOK);
                return;
            }
            contract::RunWaitingEvents();
        });
        contract::RunWaitingEvents();
        EXPECT_EQ(ran, !endFirst);
    }
}

}  // namespace
