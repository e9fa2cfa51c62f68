// The layer's own window menu: its items, what opens it, what choosing does.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>

#include "tests/support/widgets.h"
#include "platform/core/menu.h"
#include "platform/qt/qt_port.h"
#include "tests/support/seams.h"
#include "tests/support/test_dialog.h"

namespace {

using testsupport::WidgetOf;
using platform::testing::ScopedMenuAnswer;
using platform::testing::ScopedModalAction;

// Installs the test dialog templates for each test, so the test dialogs can be shown.
class WindowMenu : public ::testing::Test {
protected:
    const platform::testing::ScopedTemplates m_templates{testdlg::kTemplates};
};

TEST_F(WindowMenu, AltSpaceOpensItAtTheWindowAndAChosenItemIsACommand) {
    testdlg::TestDialog dlg;
    platform::testing::WhileShown(dlg, [&] {
        // Adds an item with id 0x0010 to the window menu. ScopedMenuAnswer answers the menu with
        // that id, so no popup is run.
        dlg.GetSystemMenu(FALSE)->AppendMenu(MF_STRING, 0x0010, "About");
        const ScopedMenuAnswer answer(0x0010);
        QTest::keyClick(WidgetOf(dlg.GetDlgItem(IDOK)->m_hWnd), Qt::Key_Space, Qt::AltModifier);
        // Call() holds the request the menu got; it is empty if the menu never opened.
        ASSERT_TRUE(answer.Call());
        // Three items means the layer's two own items plus the one appended above.
        EXPECT_EQ(answer.Call()->items.size(), 3u);
        // The menu opens at the dialog's top-left corner in global coordinates.
        const QPoint origin = WidgetOf(dlg.m_hWnd)->mapToGlobal(QPoint(0, 0));
        EXPECT_EQ(answer.Call()->at.x, origin.x());
        EXPECT_EQ(answer.Call()->at.y, origin.y());
        // The chosen id reaches the dialog exactly once, as a window command.
        EXPECT_EQ(dlg.sysCommands, std::vector<UINT>{0x0010});
    });
}

TEST_F(WindowMenu, OpensFromKeysAndRightClicksOutsideTheTextControl) {
    testdlg::TestDialog dlg;
    platform::testing::WhileShown(dlg, [&] {
        QWidget* window = WidgetOf(dlg.m_hWnd);
        QWidget* button = WidgetOf(dlg.GetDlgItem(IDCANCEL)->m_hWnd);
        auto* edit = static_cast<QAbstractScrollArea*>(WidgetOf(dlg.GetDlgItem(testdlg::IDC_TEXT)->m_hWnd));
        // Sends a mouse context-menu event at (2, 2) straight to the widget, with the matching
        // global position.
        auto rightClick = [](QWidget* w) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(w, &event);
        };
        // The text control's own menu would run a loop of its own: close it at once.
        auto closeOwnMenu = [] {
            // A zero timer fires from inside the popup's own loop and closes it, so the click
            // returns and the case can be checked.
            QTimer::singleShot(0, [] {
                if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            });
        };

        struct Case {
            const char* name;
            std::function<void()> act;
            bool opens;
        };
        // Keys and right clicks outside the text control open the window menu. Inside the text
        // control the control's own menu opens instead, so the window menu records no call.
        const Case cases[] = {
            {"Alt+Space", [&] { QTest::keyClick(button, Qt::Key_Space, Qt::AltModifier); }, true},
            {"Shift+F10 on a button", [&] { QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier); }, true},
            {"right click on the dialog", [&] { rightClick(window); }, true},
            {"right click on a button", [&] { rightClick(button); }, true},
            {"right click on the text control",
             [&] {
                 closeOwnMenu();
                 rightClick(edit->viewport());
             },
             false},
            {"Shift+F10 in the text control",
             [&] {
                 edit->setFocus();
                 closeOwnMenu();
                 QTest::keyClick(edit, Qt::Key_F10, Qt::ShiftModifier);
             },
             false},
        };
        for (const Case& c : cases) {
            // With no answer, nothing is chosen; the case only checks whether the menu was opened.
            const ScopedMenuAnswer answer(std::nullopt);
            c.act();
            EXPECT_EQ(answer.Call().has_value(), c.opens) << c.name;
        }
    });
}

TEST_F(WindowMenu, CloseEndsTheDialogWithCancel) {
    testdlg::TestDialog dlg;
    // Answering Close to the menu opened by Alt+Space must end the modal run just as Cancel does.
    const ScopedMenuAnswer answer(SC_CLOSE);
    const ScopedModalAction action(
        [](CDialog& d) { QTest::keyClick(WidgetOf(d.m_hWnd), Qt::Key_Space, Qt::AltModifier); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace
