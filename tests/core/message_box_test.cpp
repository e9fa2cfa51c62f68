// Message boxes: what the layer shows, and the report of an exception that
// leaves a handler.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/core/app.h"
#include "platform/core/exceptions.h"
#include "platform/core/dialog.h"
#include "tests/support/seams.h"
#include "tests/support/test_dialog.h"

namespace {

using platform::BoxButtons;
using platform::BoxIcon;

TEST(MessageBox, CaptionIsTheApplicationNameAndATypeWithoutIconGetsTheExclamation) {
    const platform::testing::ScopedMessageBoxes boxes({IDOK, IDCANCEL});
    EXPECT_EQ(AfxMessageBox("\xC4\xDA\xB4\xE6\xB2\xBB\xD7\xE3\xA1\xA3"), IDOK);  // "内存不足。"
    EXPECT_EQ(AfxMessageBox("x", MB_OKCANCEL | MB_ICONSTOP), IDCANCEL);
    const auto& shown = boxes.Calls();

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "内存不足。");
    EXPECT_EQ(shown[0].caption, "core_tests");  // the executable's name
    EXPECT_EQ(shown[0].owner, nullptr);         // no main window
}

// A box is owned by the main window while that window is there, by nothing
// before it is made.
TEST(MessageBox, IsOwnedByTheMainWindowWhileItIsThere) {
    const platform::testing::ScopedTemplates templates{testdlg::kTemplates};
    CWinApp app;
    testdlg::TestDialog main;
    app.m_pMainWnd = &main;
    const platform::testing::ScopedMessageBoxes boxes;
    AfxMessageBox("before");
    HWND window = nullptr;
    platform::testing::WhileShown(main, [&] {
        window = main.m_hWnd;
        AfxMessageBox("shown");
    });
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].owner, nullptr);
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(boxes.Calls()[1].owner, window);
}

// The port is asked for a box the core has decided: icon, buttons, modality.
TEST(MessageBox, TheFrameworksTypesBecomeTypedRequests) {
    const struct {
        UINT type;
        BoxIcon icon;
        BoxButtons buttons;
        bool aboveEverything;
    } cases[] = {
        {MB_OK, BoxIcon::Exclamation, BoxButtons::Ok, false},  // no icon given: the exclamation mark
        {MB_ICONSTOP, BoxIcon::Stop, BoxButtons::Ok, false},
        {MB_ICONEXCLAMATION | MB_SYSTEMMODAL, BoxIcon::Exclamation, BoxButtons::Ok, true},
        {MB_OKCANCEL | MB_ICONQUESTION, BoxIcon::Question, BoxButtons::OkCancel, false},
        {MB_ICONASTERISK, BoxIcon::Information, BoxButtons::Ok, false},
    };
    for (const auto& c : cases) {
        const platform::testing::ScopedMessageBoxes boxes;
        AfxMessageBox("x", c.type);
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.type;
        EXPECT_EQ(boxes.Calls()[0].icon, c.icon) << c.type;
        EXPECT_EQ(boxes.Calls()[0].buttons, c.buttons) << c.type;
        EXPECT_EQ(boxes.Calls()[0].aboveEverything, c.aboveEverything) << c.type;
    }
}

// An exception that leaves a handler is reported in one box, and the window goes on.
class Thrower : public CWnd {
public:
    std::function<void()> toThrow;
    int handled = 0;
    void OnPaint() {
        ++handled;
        toThrow();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Thrower, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(MessageBox, ExceptionsLeavingAHandlerAreReportedAndTheWindowGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> toThrow;
        const char* text;
        BoxIcon icon;
        bool aboveEverything;
    };
    const Case cases[] = {
        {"file error", [] { throw CFileException(CFileException::hardIO); },
         "在存取 一未命名文件 时一个硬件输入/输出错误被报告。", BoxIcon::Stop, false},
        {"framework's memory exception", [] { throw CMemoryException(); }, "内存不足。", BoxIcon::Exclamation, true},
        {"the library's memory exception", [] { throw std::bad_alloc(); }, "内存不足。", BoxIcon::Exclamation, true},
        {"any other library exception", [] { throw std::runtime_error("no converter"); },
         "在对 一未命名文件 进行访问时发生了一个不明错误。", BoxIcon::Stop, false},
    };
    for (const Case& c : cases) {
        const platform::testing::ScopedMessageBoxes boxes;
        Thrower wnd;
        wnd.toThrow = c.toThrow;
        wnd.SendMessage(WM_PAINT);
        wnd.SendMessage(WM_PAINT);  // still dispatching
        const auto& shown = boxes.Calls();
        EXPECT_EQ(wnd.handled, 2) << c.name;
        ASSERT_EQ(shown.size(), 2u) << c.name;
        EXPECT_EQ(shown[0].text, c.text) << c.name;
        EXPECT_EQ(shown[0].icon, c.icon) << c.name;
        EXPECT_EQ(shown[0].aboveEverything, c.aboveEverything) << c.name;
    }
}

}  // namespace
