// The promises of the port contract, the same test on every port: each port's
// suite compiles this file with its own desktop (native.h).
#include <gtest/gtest.h>

#include "platform/dialog.h"
#include "res/resource.h"
#include "tests/contract/native.h"
#include "tests/support/seams.h"

namespace {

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

// Once the dialog ends, a close the desktop still delivers before the run is
// over is no Cancel: the dialog ends with the code it was given.
TEST(PortContract, CloseWhileTheDialogEndsIsIgnored) {
    CountingDialog dlg;
    const int result = platform::testing::WhileShown(dlg, [&] {
        dlg.EndDialog(IDOK);
        contract::RequestClose(dlg.m_hWnd);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.cancels, 0);
}

// Before it ends, the same close is the dialog's Cancel.
TEST(PortContract, CloseIsCancel) {
    CountingDialog dlg;
    const int result = platform::testing::WhileShown(dlg, [&] { contract::RequestClose(dlg.m_hWnd); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.cancels, 1);
}

}  // namespace
