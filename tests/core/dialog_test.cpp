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

// A dialog whose texts mark access keys, recording the commands that reach it.
constexpr UINT IDD_KEYS = 902;
constexpr int IDC_EDIT = 100, IDC_DISABLED = 101, IDC_HIDDEN = 102, IDC_OTHER = 103;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr platform::DialogItemTemplate kKeyItems[] = {
    {"Button", IDOK, "&Open", 0, kButton | BS_DEFPUSHBUTTON, 0, 0, 0, 40, 14},
    {"Static", IDC_STATIC, "&Name:", 0, WS_CHILD | WS_VISIBLE, 0, 0, 20, 40, 8},
    {"Edit", IDC_EDIT, "", 0, kButton | ES_MULTILINE | ES_READONLY, 0, 0, 30, 100, 40},
    {"Button", IDC_DISABLED, "&Skip", 0, kButton | WS_DISABLED, 0, 0, 80, 40, 14},
    {"Button", IDC_HIDDEN, "&Hidden", 0, WS_CHILD | WS_TABSTOP, 0, 50, 80, 40, 14},
    {"Static", IDC_STATIC, "&Plain", 0, WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 100, 40, 8},
    {"Button", IDCANCEL, "Cancel && &Zap", 0, kButton, 0, 50, 0, 40, 14},
    {"Button", IDC_OTHER, "&Other", 0, kButton, 0, 100, 0, 40, 14},
};
constexpr platform::DialogTemplate kKeyTemplates[] = {
    {IDD_KEYS, platform::DialogForm::Extended, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
     0, 0, 0, 200, 120, "Keys", testdlg::kSongFace, 9, kKeyItems},
};

class KeysDialog : public CDialog {
public:
    KeysDialog() : CDialog(IDD_KEYS) {}
    std::vector<int> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_COMMAND) return CDialog::WindowProc(message, wParam, lParam);
        commands.push_back(LOWORD(wParam));
        return 0;
    }
};

// Tab goes round the visible, enabled tab stops from wherever the focus is;
// an access key (either case, with Alt, or alone outside an edit) clicks its
// push button, the search starting after the focus, or moves the focus from
// its label to the next tab stop. What no control takes is the desktop's.
TEST_F(CoreDialog, TabAndAccessKeysMoveTheFocusAsTheDialogManagerDoes) {
    const platform::testing::ScopedTemplates templates{kKeyTemplates};
    constexpr int kNone = 0;
    constexpr int kLabel = -1;
    struct Case {
        const char* name;
        int focusId;  // kNone: no control has the focus; kLabel: the first label
        std::optional<platform::DialogKey> key;  // else the character
        char32_t character;
        bool alt;
        bool taken;
        int focusAfter;  // kNone: unchanged
        std::vector<int> commands;
    };
    using K = platform::DialogKey;
    const Case cases[] = {
        {"Tab past a label", IDOK, K::Tab, 0, false, true, IDC_EDIT, {}},
        {"Tab out of the read-only edit, past disabled and hidden buttons",
         IDC_EDIT,
         K::Tab,
         0,
         false,
         true,
         IDCANCEL,
         {}},
        {"Tab round the end", IDC_OTHER, K::Tab, 0, false, true, IDOK, {}},
        {"Shift+Tab round the start", IDOK, K::ShiftTab, 0, false, true, IDC_OTHER, {}},
        {"Tab with no focus: the first tab stop", kNone, K::Tab, 0, false, true, IDOK, {}},
        {"Shift+Tab with no focus: the last", kNone, K::ShiftTab, 0, false, true, IDC_OTHER, {}},
        {"Tab from a label", kLabel, K::Tab, 0, false, true, IDC_EDIT, {}},
        {"a label's key: the tab stop after it", IDCANCEL, {}, U'n', true, true, IDC_EDIT, {}},
        {"upper case", IDCANCEL, {}, U'N', true, true, IDC_EDIT, {}},
        {"a button's key: focus and click, searching after the focus",
         IDOK,
         {},
         U'o',
         true,
         true,
         IDC_OTHER,
         {IDC_OTHER}},
        {"and round to the first", IDC_OTHER, {}, U'o', true, true, IDOK, {IDOK}},
        {"the key after a doubled &", IDC_EDIT, {}, U'z', true, true, IDCANCEL, {IDCANCEL}},
        {"without Alt on a button", IDCANCEL, {}, U'o', false, true, IDC_OTHER, {IDC_OTHER}},
        {"without Alt in an edit: its typing", IDC_EDIT, {}, U'o', false, false, kNone, {}},
        {"with Alt in an edit", IDC_EDIT, {}, U'o', true, true, IDC_OTHER, {IDC_OTHER}},
        {"a disabled button has none", IDOK, {}, U's', true, false, kNone, {}},
        {"a hidden button has none", IDOK, {}, U'h', true, false, kNone, {}},
        {"a label showing its & has none", IDOK, {}, U'p', true, false, kNone, {}},
        {"no control's", IDOK, {}, U'q', true, false, kNone, {}},
        {"Alt+Space is the window menu's", IDOK, {}, U' ', true, false, kNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeysDialog dlg;
        platform::testing::WhileShown(dlg, [&] {
            HWND focus = c.focusId == kLabel ? dlg.m_hWnd->controlHandles[1]
                         : c.focusId         ? dlg.GetDlgItem(c.focusId)->m_hWnd
                                             : nullptr;
            Recorder().SetFocus(focus);
            const platform::Handling handling =
                c.key ? platform::PressDialogKey(dlg.m_hWnd, *c.key, focus)
                      : platform::PressAccessKey(dlg.m_hWnd, c.character, c.alt, focus);
            EXPECT_EQ(handling,
                      c.taken ? platform::Handling::Taken : platform::Handling::LeftToDesktop);
            HWND expected = c.focusAfter ? dlg.GetDlgItem(c.focusAfter)->m_hWnd : focus;
            for (const auto& [handle, window] : Recorder().windows) {
                if (handle == dlg.m_hWnd) continue;
                EXPECT_EQ(window.focused, handle == expected) << handle;
            }
        });
        EXPECT_EQ(dlg.commands, c.commands);
    }
}

// A text set later marks the access key anew.
TEST_F(CoreDialog, AnAccessKeyFollowsTheControlsText) {
    const platform::testing::ScopedTemplates templates{kKeyTemplates};
    KeysDialog dlg;
    platform::testing::WhileShown(dlg, [&] {
        dlg.GetDlgItem(IDC_OTHER)->SetWindowText("Mo&ve");
        EXPECT_EQ(platform::PressAccessKey(dlg.m_hWnd, U'o', true, nullptr),
                  platform::Handling::Taken);  // Open
        EXPECT_EQ(platform::PressAccessKey(dlg.m_hWnd, U'v', true, nullptr),
                  platform::Handling::Taken);
    });
    EXPECT_EQ(dlg.commands, (std::vector<int>{IDOK, IDC_OTHER}));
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
