// The dialog's life under the core, on the recording port: owner, centring
// within the work area, the modal run, keys, the window menu and its commands.
#include <gtest/gtest.h>

#include "platform/core/app.h"
#include "platform/port.h"
#include "platform/core/internal/dialog_manager.h"  // BaseUnitsOf, CentredPosition
#include "platform/core/internal/window_handle.h"
#include "tests/support/recording_port.h"
#include "tests/support/seams.h"
#include "tests/support/test_dialog.h"

namespace {

using platform::testing::Recorder;
using platform::testing::ScopedMenuAnswer;
using platform::testing::ScopedModalAction;

class CoreDialog : public ::testing::Test {
protected:
    void SetUp() override { Recorder().workArea = {0, 0, 1280, 1024}; }
    const platform::testing::ScopedTemplates m_templates{testdlg::kTemplates};
};

// The average letter width is the 52 letters' width over 52, rounded half
// up, whatever desktop measured them; the height is the line's.
TEST(BaseUnitsOf, RoundTheAverageLetterWidthToTheNearestPixel) {
    struct Case {
        int lettersWidth;
        int cx;
    };
    for (const Case& c : {Case{311, 6}, Case{312, 6}, Case{337, 6}, Case{338, 7}, Case{363, 7}, Case{0, 0}}) {
        const platform::BaseUnits units = platform::BaseUnitsOf({c.lettersWidth, 13});
        EXPECT_EQ(units.cx, c.cx) << c.lettersWidth;
        EXPECT_EQ(units.cy, 13) << c.lettersWidth;
    }
}

TEST(CentredPosition, OverTheOwnerAndWithinTheWorkArea) {
    const RECT area{0, 0, 1000, 800};
    struct Case {
        const char* name;
        RECT over;
        SIZE size;
        POINT expected;
    };
    const Case cases[] = {
        {"centred over the owner", {100, 100, 500, 400}, {200, 100}, {200, 200}},
        {"owner at the top-left corner, partly off screen", {-300, -200, 100, 100}, {300, 200}, {0, 0}},
        {"owner at the bottom-right corner", {900, 700, 1300, 1000}, {300, 200}, {700, 600}},
        {"larger than the work area: its top-left corner shows", {0, 0, 1000, 800}, {1200, 900}, {0, 0}},
        {"work area not at the origin", {0, 0, 100, 100}, {300, 200}, {0, 0}},
    };
    for (const Case& c : cases) {
        const POINT at = platform::CentredPosition(c.size, c.over, area);
        EXPECT_EQ(at.x, c.expected.x) << c.name;
        EXPECT_EQ(at.y, c.expected.y) << c.name;
    }
    const POINT shifted = platform::CentredPosition({300, 200}, {0, 0, 100, 100}, {50, 30, 1000, 800});
    EXPECT_EQ(shifted.x, 50);
    EXPECT_EQ(shifted.y, 30);
}

// A dialog with no parent is owned by the main window, opens centred over it
// and kept on its screen's work area, and ends with the code it was given.
TEST_F(CoreDialog, OwnedDialogOpensOverTheMainWindowWithinTheWorkArea) {
    CWinApp app;
    testdlg::TestDialog main;
    app.m_pMainWnd = &main;
    platform::testing::WhileShown(main, [&] {
        Recorder().MoveWindow(main.m_hWnd, 1100, 900);  // at the bottom-right corner, partly off screen

        HWND ownerSeen = nullptr;
        platform::Rect shown{};
        testdlg::TestDialog owned;
        const ScopedModalAction action([&](CDialog& d) {
            shown = Recorder().WindowRect(d.m_hWnd);
            ownerSeen = main.m_hWnd;
            d.EndDialog(42);
        });
        EXPECT_EQ(owned.DoModal(), 42);
        EXPECT_TRUE(action.Ran());
        EXPECT_NE(ownerSeen, nullptr);
        EXPECT_LE(shown.right, 1280);
        EXPECT_LE(shown.bottom, 1024);
        EXPECT_EQ(shown.right - shown.left, 300);   // 200 dialog units at 6 px per 4
        EXPECT_EQ(shown.bottom - shown.top, 255);   // 170 dialog units at 12 px per 8
        EXPECT_EQ(owned.m_hWnd, nullptr);
    });
    EXPECT_EQ(app.m_pMainWnd, nullptr);  // never left pointing at a destroyed window
    EXPECT_TRUE(Recorder().windows.empty());
}

TEST_F(CoreDialog, KeysPressTheirButtons) {
    struct Case {
        const char* name;
        platform::DialogKey key;
        int focusId;  // 0: no control has the focus
        int expected;
    };
    const Case cases[] = {
        {"Enter presses the default button", platform::DialogKey::Enter, 0, IDOK},
        {"Enter in the text control presses the default button", platform::DialogKey::Enter, testdlg::IDC_TEXT, IDOK},
        {"Enter on another button presses that one", platform::DialogKey::Enter, IDCANCEL, IDCANCEL},
        {"Esc is Cancel", platform::DialogKey::Escape, IDOK, IDCANCEL},
        {"Alt+F4 is Close, and Close is Cancel", platform::DialogKey::AltF4, 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        testdlg::TestDialog dlg;
        const ScopedModalAction action([&](CDialog& d) {
            HWND focus = c.focusId ? d.GetDlgItem(c.focusId)->m_hWnd : nullptr;
            platform::PressDialogKey(d.m_hWnd, c.key, focus);
        });
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.name;
    }
}

TEST_F(CoreDialog, WindowMenuHoldsTheLayersItemsAndWhatTheProgramAppends) {
    testdlg::TestDialog dlg;
    platform::testing::WhileShown(dlg, [&] {
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(dlg.GetSystemMenu(FALSE), menu);  // the window's one menu
        EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetSystemMenu(FALSE), nullptr);  // controls have none
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, 0x0010, "\xB9\xD8\xD3\xDA(&A)...");  // "关于(&A)..."
        {
            const ScopedMenuAnswer answer(0x0010);
            platform::OpenWindowMenu(dlg.m_hWnd, {10, 20});
            ASSERT_TRUE(answer.Call());
            const auto& items = answer.Call()->items;
            ASSERT_EQ(items.size(), 4u);
            EXPECT_EQ(items[0].id, SC_MOVE);
            EXPECT_EQ(items[0].label, "移动(&M)");  // the desktop's words, decided by the core
            EXPECT_EQ(items[1].id, SC_CLOSE);
            EXPECT_EQ(items[1].label, "关闭(&C)\tAlt+F4");
            EXPECT_TRUE(items[2].separator);
            EXPECT_EQ(items[3].label, "关于(&A)...");
            EXPECT_EQ(answer.Call()->at.y, 20);
        }
        EXPECT_EQ(dlg.sysCommands, std::vector<UINT>{0x0010});
        const int moves = Recorder().systemMoves;
        {
            EXPECT_EQ(dlg.GetSystemMenu(TRUE), nullptr);  // back to the layer's items
            const ScopedMenuAnswer answer(SC_MOVE);
            platform::OpenWindowMenu(dlg.m_hWnd, {0, 0});
            ASSERT_TRUE(answer.Call());
            EXPECT_EQ(answer.Call()->items.size(), 2u);
        }
        EXPECT_EQ(dlg.sysCommands.back(), SC_MOVE);
        EXPECT_EQ(Recorder().systemMoves, moves + 1);  // the desktop's interactive move
    });
}

// The window menu's keys: Alt+Space anywhere, Shift+F10 outside an edit
// (which keeps its own menu); a dialog without a window menu leaves them to
// the desktop.
TEST_F(CoreDialog, WindowMenuKeysOpenItOnlyWhereTheCoreSaysSo) {
    struct Case {
        const char* name;
        platform::DialogKey key;
        int focusId;
        bool windowMenu;
        bool opens;
    };
    const Case cases[] = {
        {"Alt+Space", platform::DialogKey::AltSpace, IDOK, true, true},
        {"Alt+Space in the edit", platform::DialogKey::AltSpace, testdlg::IDC_TEXT, true, true},
        {"Shift+F10 on a button", platform::DialogKey::ShiftF10, IDOK, true, true},
        {"Shift+F10 in the edit: the edit's menu", platform::DialogKey::ShiftF10, testdlg::IDC_TEXT, true, false},
        {"Alt+Space without a window menu", platform::DialogKey::AltSpace, IDOK, false, false},
        {"Shift+F10 without a window menu", platform::DialogKey::ShiftF10, IDOK, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testdlg::TestDialog dlg;
        platform::testing::WhileShown(dlg, [&] {
            if (!c.windowMenu) dlg.m_hWnd->style &= ~WS_SYSMENU;
            const ScopedMenuAnswer answer(std::nullopt);
            const platform::Handling handling =
                platform::PressDialogKey(dlg.m_hWnd, c.key, dlg.GetDlgItem(c.focusId)->m_hWnd, {5, 7});
            EXPECT_EQ(handling, c.opens ? platform::Handling::Taken : platform::Handling::LeftToDesktop);
            ASSERT_EQ(answer.Call().has_value(), c.opens);
            if (c.opens) {
                EXPECT_EQ(answer.Call()->at.y, 7);
            }
        });
    }
}

TEST_F(CoreDialog, DefaultHandlingOfTheWindowMenusCommands) {
    testdlg::TestDialog dlg;
    const ScopedModalAction action([](CDialog& d) {
        const int moves = Recorder().systemMoves;
        d.SendMessage(WM_SYSCOMMAND, SC_MOVE | 0x2, 0);  // the low four bits are the system's
        EXPECT_EQ(Recorder().systemMoves, moves + 1);
        d.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);  // Close is WM_CLOSE, and a dialog's Close is Cancel
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
