// The promises of the port contract, the same tests on every port: each
// port's suite compiles this file with its own desktop (native.h), whose
// events reach the port's real windows and whose readings come from what
// those windows show. The dialogs are the program's own templates.
//
// The promises, one test each:
//  - the desktop's close is Cancel, unless the dialog is ending;
//  - each control is bound to its own desktop window until the dialog goes;
//  - a text set, or grown at its end, shows whole, caret and view at its start;
//  - a text changed while an event is handled shows once the event is done;
//  - a posted task runs after the current event, never after its window;
//  - a button's click, Enter and Esc are the dialog's commands;
//  - Tab and Shift+Tab go round the tab order, access keys click a button or
//    move the focus past a label;
//  - the window menu shows the program's items; choosing one is its command;
//  - files dropped on the dialog reach it as one drop, paths whole;
//  - the desktop's paint reaches the dialog;
//  - a box shows the text given and answers with the button chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/dialog.h"
#include "platform/core/dlgtemplate.h"
#include "platform/core/drop.h"
#include "platform/core/menu.h"
#include "res/resource.h"
#include "tests/contract/native.h"
#include "tests/support/narrow.h"
#include "tests/support/seams.h"

namespace {

using platform::testing::WhileShown;

// The main window's template, recording what reaches it: commands, window
// menu commands, dropped paths (UTF-8) and paints.
class RecordingDialog : public CDialog {
public:
    RecordingDialog() : CDialog(IDD_MAIN) {}
    std::vector<UINT> commands;
    std::vector<UINT_PTR> sysCommands;
    std::vector<std::vector<std::string>> drops;
    int paints = 0;
    std::function<void(UINT)> onCommand;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_COMMAND:
            commands.push_back(LOWORD(wParam));
            if (onCommand) onCommand(LOWORD(wParam));
            break;
        case WM_SYSCOMMAND:
            sysCommands.push_back(wParam & 0xFFF0);
            break;
        case WM_PAINT:
            ++paints;
            break;
        case WM_DROPFILES: {
            const auto drop = reinterpret_cast<HDROP>(wParam);
            std::vector<std::string> paths;
            for (UINT i = 0, n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0); i < n; ++i) {
                std::string path(MAX_PATH, '\0');
                path.resize(DragQueryFileA(drop, i, path.data(), MAX_PATH));
                paths.push_back(testsupport::Utf8FromNarrow(path));
            }
            drops.push_back(std::move(paths));
            DragFinish(drop);
            return 0;
        }
        default:
            break;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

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

// A text the program changes while an event is handled is what the desktop
// shows once the event is done.
TEST(PortContract, ATextChangedWhileAnEventIsHandledShowsOnceItIsDone) {
    RecordingDialog dlg;
    const std::string rows = "1 0123456789ABCDEF0123456789ABCDEF 文件.txt\r\n";
    dlg.onCommand = [&](UINT id) {
        if (id == IDC_BROWSE) dlg.GetDlgItem(IDC_LISTING)->SetWindowText(testsupport::NarrowFromUtf8(rows).c_str());
    };
    WhileShown(dlg, [&] {
        contract::Click(dlg.GetDlgItem(IDC_BROWSE)->m_hWnd);
        EXPECT_EQ(contract::ShownText(dlg.GetDlgItem(IDC_LISTING)->m_hWnd), rows);
    });
}

// A click on a button is its command; Enter presses the focused push button,
// else the default one; Esc is Cancel.
TEST(PortContract, ClicksAndDialogKeysAreTheDialogsCommands) {
    struct Case {
        const char* name;
        bool click;  // else a key
        contract::Key key;
        int target;  // the button clicked, or where the focus is
        UINT command;
    };
    const Case cases[] = {
        {"click", true, contract::Key::Enter, IDC_BROWSE, IDC_BROWSE},
        {"Enter in the listing", false, contract::Key::Enter, IDC_LISTING, IDC_CLEAR},
        {"Enter on a button", false, contract::Key::Enter, IDCANCEL, IDCANCEL},
        {"Esc", false, contract::Key::Escape, IDC_BROWSE, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dlg;
        WhileShown(dlg, [&] {
            HWND target = dlg.GetDlgItem(c.target)->m_hWnd;
            if (c.click)
                contract::Click(target);
            else
                contract::PressKey(dlg.m_hWnd, target, c.key);
            contract::RunWaitingEvents();
        });
        EXPECT_EQ(dlg.commands, std::vector<UINT>{c.command});
    }
}

// Tab and Shift+Tab move the focus round the template's tab stops, out of
// the read-only listing too; an access key clicks its push button, the
// focus going to it, and moves the focus from a label to the tab stop after
// it (the label is the template's last control: round to the first).
TEST(PortContract, TabAndAccessKeysMoveTheFocusAlongTheTabOrder) {
    struct Case {
        const char* name;
        int from;
        contract::Key key;
        char altLetter;  // else the key
        std::vector<int> focusAfterEachPress;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {"Tab",
         IDC_CLEAR,
         contract::Key::Tab,
         0,
         {IDCANCEL, IDC_LISTING, IDC_BROWSE, IDC_CLEAR},
         {}},
        {"Shift+Tab",
         IDC_CLEAR,
         contract::Key::ShiftTab,
         0,
         {IDC_BROWSE, IDC_LISTING, IDCANCEL, IDC_CLEAR},
         {}},
        {"a button's access key", IDC_LISTING, contract::Key::Tab, 'b', {IDC_BROWSE}, {IDC_BROWSE}},
        {"a label's access key", IDCANCEL, contract::Key::Tab, 'h', {IDC_CLEAR}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dlg;
        WhileShown(dlg, [&] {
            dlg.GetDlgItem(IDC_BROWSE)
                ->SetWindowText(testsupport::NarrowFromUtf8("浏览(&B)").c_str());
            dlg.GetDlgItem(IDC_STATIC)
                ->SetWindowText(testsupport::NarrowFromUtf8("拖放文件(&H)").c_str());
            HWND focus = dlg.GetDlgItem(c.from)->m_hWnd;
            std::vector<HWND> focused, expected;
            for (int id : c.focusAfterEachPress) expected.push_back(dlg.GetDlgItem(id)->m_hWnd);
            for (std::size_t i = 0; i < c.focusAfterEachPress.size(); ++i) {
                if (c.altLetter)
                    contract::PressAltLetter(dlg.m_hWnd, focus, c.altLetter);
                else
                    contract::PressKey(dlg.m_hWnd, focus, c.key);
                contract::RunWaitingEvents();
                focus = contract::FocusedControl(dlg.m_hWnd);
                focused.push_back(focus);
            }
            EXPECT_EQ(focused, expected);
        });
        EXPECT_EQ(dlg.commands, c.commands);
    }
}

// The window menu the desktop shows holds the program's items, labelled as
// the core labelled them; choosing one is the dialog's window menu command,
// and choosing Close is Cancel.
TEST(PortContract, TheWindowMenuShowsTheProgramsItemsAndChoosingOneIsItsCommand) {
    constexpr UINT_PTR kAbout = 0x0010;
    RecordingDialog dlg;
    const int result = WhileShown(dlg, [&] {
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        ASSERT_NE(menu, nullptr);
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, kAbout, testsupport::NarrowFromUtf8("关于(&A)...").c_str());
        const std::vector<std::string> labels = contract::WindowMenuLabels(dlg.m_hWnd);
        EXPECT_NE(std::find(labels.begin(), labels.end(), "关于(&A)..."), labels.end());
        contract::ChooseWindowMenuItem(dlg.m_hWnd, kAbout);
        contract::RunWaitingEvents();
        EXPECT_EQ(dlg.sysCommands, std::vector<UINT_PTR>{kAbout});
        contract::ChooseWindowMenuItem(dlg.m_hWnd, SC_CLOSE);
        contract::RunWaitingEvents();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.commands, std::vector<UINT>{IDCANCEL});
}

// Files dropped on the dialog reach it as one drop, in order, each path whole.
TEST(PortContract, FilesDroppedOnTheDialogReachItAsOneDrop) {
    RecordingDialog dlg;
    const std::vector<std::string> paths{contract::PathOf("a b.txt"), contract::PathOf("文件 #1.txt")};
    WhileShown(dlg, [&] {
        contract::DropFiles(dlg.m_hWnd, paths);
        contract::RunWaitingEvents();
    });
    ASSERT_EQ(dlg.drops.size(), 1u);
    EXPECT_EQ(dlg.drops[0], paths);
}

// The desktop's paint of the dialog reaches the dialog.
TEST(PortContract, TheDesktopsPaintReachesTheDialog) {
    RecordingDialog dlg;
    WhileShown(dlg, [&] {
        const int before = dlg.paints;
        contract::PaintNow(dlg.m_hWnd);
        EXPECT_GT(dlg.paints, before);
    });
}

// A box shows the text it was given and answers with the button the user chose.
TEST(PortContract, ABoxShowsItsTextAndAnswersWithTheChosenButton) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        CDialog dlg(IDD_ABOUT);
        int answer = 0;
        std::string shown;
        WhileShown(dlg, [&] {
            const platform::testing::ScopedMessageBoxes desktopBoxes{platform::testing::ScopedMessageBoxes::ByTheDesktop{}};
            contract::AnswerNextBox(dlg.m_hWnd, ok, &shown);
            answer = AfxMessageBox(testsupport::NarrowFromUtf8("要清空列表吗？").c_str(), MB_OKCANCEL | MB_ICONQUESTION);
        });
        EXPECT_EQ(answer, ok ? IDOK : IDCANCEL);
        EXPECT_EQ(shown, "要清空列表吗？");
    }
}

}  // namespace
