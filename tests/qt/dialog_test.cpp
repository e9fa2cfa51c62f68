// The dialog manager: modal runs, keys, data exchange and the listing refresh.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>

#include "tests/support/widgets.h"
#include "platform/qt/qt_port.h"
#include "platform/port.h"
#include "platform/core/internal/dispatch.h"
#include "platform/core/internal/window_handle.h"
#include "tests/support/seams.h"
#include "tests/support/narrow.h"
#include "tests/support/test_dialog.h"

namespace {

using testsupport::WidgetOf;
using platform::testing::ScopedModalAction;

// Finds the control by id and returns the Qt widget behind its handle; GetDlgItem's result is
// dereferenced at once, so the id must name a control the template creates.
QWidget* Widget(CWnd& dlg, int id) { return WidgetOf(dlg.GetDlgItem(id)->m_hWnd); }

// A handler's refresh, as the control shows it once the handler returns.
void Refresh(CWnd& dlg) {
    // UpdateData(FALSE) copies the dialog's members into the controls, and FlushWindowTexts makes
    // the result visible, so a test compares what the control shows once a handler would have
    // returned.
    dlg.UpdateData(FALSE);
    platform::FlushWindowTexts();
}

// Installs the test dialog templates for each test's lifetime, so DoModal and WhileShown can build
// the test dialogs; the templates go away with the fixture.
class DialogManager : public ::testing::Test {
protected:
    const platform::testing::ScopedTemplates m_templates{testdlg::kTemplates};
};

TEST_F(DialogManager, KeysEndTheModalLoopWithTheirButtonsCode) {
    // Each case focuses a widget, sends one key with its modifiers, and gives the code DoModal
    // must return; a focusId of 0 keeps whatever focus the dialog's initialisation chose.
    struct Case {
        const char* name;
        int focusId;  // 0: the first tab stop, as after initialisation
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    const Case cases[] = {
        {"Enter presses the default button", 0, Qt::Key_Return, Qt::NoModifier, IDOK},
        {"Enter in the text control presses the default button", testdlg::IDC_TEXT, Qt::Key_Enter,
         Qt::KeypadModifier, IDOK},
        {"Enter on another button presses that one", IDCANCEL, Qt::Key_Return, Qt::NoModifier, IDCANCEL},
        {"Space presses the focused button", IDCANCEL, Qt::Key_Space, Qt::NoModifier, IDCANCEL},
        {"Esc is Cancel", testdlg::IDC_TEXT, Qt::Key_Escape, Qt::NoModifier, IDCANCEL},
        {"Alt+F4 is Close, and Close is Cancel", 0, Qt::Key_F4, Qt::AltModifier, IDCANCEL},
    };
    for (const Case& c : cases) {
        testdlg::TestDialog dlg;
        // The action runs inside the modal loop once the dialog is up; the key is what ends the
        // loop, so DoModal returns the code of the button the key stands for.
        const ScopedModalAction action([&](CDialog& d) {
            QWidget* focus = c.focusId ? Widget(d, c.focusId) : WidgetOf(d.m_hWnd)->focusWidget();
            // An ASSERT inside the lambda returns only from the lambda, so with no focus widget no
            // key is sent and the failure is recorded.
            ASSERT_NE(focus, nullptr);
            focus->setFocus();
            QTest::keyClick(focus, c.key, c.modifiers);
        });
        EXPECT_EQ(dlg.DoModal(), c.expected) << c.name;
        // After the modal run returns, the window must be gone and its handle cleared, whichever
        // key ended it.
        EXPECT_EQ(dlg.m_hWnd, nullptr) << c.name;
    }
}

TEST_F(DialogManager, CloseBoxAndExitButtonEndWithCancel) {
    // The same dialog is ended once through the window's close box and once by clicking the Cancel
    // button; both must give IDCANCEL.
    for (const bool closeBox : {true, false}) {
        testdlg::TestDialog dlg;
        const ScopedModalAction action([&](CDialog& d) {
            if (closeBox)
                WidgetOf(d.m_hWnd)->close();
            else
                static_cast<QPushButton*>(Widget(d, IDCANCEL))->click();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(DialogManager, MissingTemplateFailsTheModalRun) {
    // 12345 names no installed template, so DoModal fails with -1 instead of showing a window.
    CDialog dlg(12345);
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST_F(DialogManager, OkSavesTheControlsTextWithCrLf) {
    testdlg::TestDialog dlg;
    dlg.m_strText = "a\r\nb";
    // Return on the OK button ends the run. The text goes into the control in OnInitDialog and
    // comes back out in OnOK, so the CR LF must survive that round trip.
    const ScopedModalAction action([](CDialog& d) { QTest::keyClick(Widget(d, IDOK), Qt::Key_Return); });
    // OnInitDialog shows the text, OnOK reads it back.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strText, "a\r\nb");
}

// The text control must show exactly the string after every refresh, whether
// the layer appended the new tail or replaced the whole text.
TEST_F(DialogManager, RefreshShowsExactlyTheStringWhetherAppendedOrReplaced) {
    testdlg::TestDialog dlg;
    platform::testing::WhileShown(dlg, [&] {
        auto* edit = qobject_cast<QPlainTextEdit*>(Widget(dlg, testdlg::IDC_TEXT));
        CString& text = dlg.m_strText;
        // The name is converted from UTF-8 to the program's narrow encoding, so the appends below
        // carry multibyte characters.
        const std::string wen = testsupport::NarrowFromUtf8("文件");
        // Appends and replacements are mixed in order. One step appends after a tail that lacks a
        // line end. One appends nothing. One replaces the text with one of the same length as
        // shown and then lengthens it. One assigns a modified copy back. One empties the text.
        const std::function<void()> steps[] = {
            [&] { text = "head\r\n"; },
            [&] { text += "1\tA\r\n"; },
            [&] { text += (wen + "\r\n").c_str(); },
            [&] { text += "no line end"; },
            [&] { text += (" " + wen + "\r\n").c_str(); },  // the old end was not a line end
            [&] { text += ""; },
            [&] { text = "AB\r\n"; },
            [&] { text = "CD\r\n"; text += "E\r\n"; },  // same length as shown, then longer: a new text
            [&] { CString copy = text; copy += "F\r\n"; text = copy; text += "G\r\n"; },
            [&] { text.Empty(); },
            [&] { text += "again\r\n"; },
        };
        int step = 0;
        for (const auto& change : steps) {
            change();
            Refresh(dlg);
            // ShownText turns the held bytes into the text the control should display; the step
            // number in the message points at the refresh that went wrong.
            EXPECT_EQ(edit->toPlainText().toStdString(), testsupport::ShownText(text.Bytes())) << "step " << step;
            ++step;
        }
    });
}

// Rows appended one refresh at a time end up with the same scroll range as
// the whole text set at once, once the event loop has run.
TEST_F(DialogManager, AppendedRowsGetTheScrollRangeOfTheWholeText) {
    // One dialog gets its text row by row with a refresh after each; the other gets the finished
    // text in one refresh. Their scroll ranges must end up equal.
    testdlg::TestDialog appended, whole;
    platform::testing::WhileShown(appended, [&] {
        platform::testing::WhileShown(whole, [&] {
            appended.m_strText = "first\r\n";
            Refresh(appended);
            for (int i = 0; i < 100; ++i) {
                appended.m_strText += "row\r\n";
                Refresh(appended);
            }
            // Building a new CString from the bytes gives whole the same text as appended, set in
            // a single assignment.
            whole.m_strText = CString(std::string(appended.m_strText.Bytes()));
            Refresh(whole);
            // Lets both controls finish their layout before the scroll ranges are read.
            QCoreApplication::processEvents();
            const auto* a = qobject_cast<QPlainTextEdit*>(Widget(appended, testdlg::IDC_TEXT));
            const auto* w = qobject_cast<QPlainTextEdit*>(Widget(whole, testdlg::IDC_TEXT));
            // A range above 0 shows the text overflows the control, so comparing the two maxima
            // means something.
            EXPECT_GT(w->verticalScrollBar()->maximum(), 0);
            EXPECT_EQ(a->verticalScrollBar()->maximum(), w->verticalScrollBar()->maximum());
        });
    });
}

TEST_F(DialogManager, RefreshPutsTheViewBackOnTheFirstLine) {
    testdlg::TestDialog dlg;
    platform::testing::WhileShown(dlg, [&] {
        auto* edit = qobject_cast<QPlainTextEdit*>(Widget(dlg, testdlg::IDC_TEXT));
        // 200 lines make the text taller than the control, so there is a position to scroll away
        // to.
        for (int i = 0; i < 200; ++i) dlg.m_strText += "a line of the listing\r\n";
        Refresh(dlg);
        for (const bool append : {true, false}) {
            // Scrolling to the bottom and moving the caret to the end gives the refresh a view and
            // a caret to put back.
            edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
            edit->moveCursor(QTextCursor::End);
            ASSERT_GT(edit->verticalScrollBar()->value(), 0);
            if (append)
                dlg.m_strText += "one more\r\n";
            else
                dlg.m_strText = CString(std::string(dlg.m_strText.Bytes()));
            Refresh(dlg);
            // Both paths must bring the view and the caret back to the start.
            EXPECT_EQ(edit->verticalScrollBar()->value(), 0) << append;
            EXPECT_EQ(edit->textCursor().position(), 0) << append;
        }
    });
}

}  // namespace
