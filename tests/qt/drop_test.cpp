// Drops arriving through Qt's events: decided by the offered format during
// the drag, converted once on the drop, delivered after the drop is over.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <string>

#include "tests/support/widgets.h"
#include "platform/core/drop.h"
#include "platform/qt/qt_port.h"
#include "platform/core/internal/uri_list.h"
#include "tests/support/seams.h"
#include "tests/support/test_dialog.h"

namespace {

using testsupport::WidgetOf;

// Installs the test dialog templates for each test, so the test dialogs can be shown.
class DropOnWindow : public ::testing::Test {
protected:
    const platform::testing::ScopedTemplates m_templates{testdlg::kTemplates};

    // Delivers a drop at the widget as Qt would, enter then drop; true if accepted.
    static bool Drop(QWidget* target, QMimeData& mime) {
        // Qt sends the enter event before the drop. When the enter is refused, the drop is never
        // sent and Drop reports false.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // Delivery happens after the drop event returns, so the handler sees the files only once
        // pending events have run.
        QCoreApplication::processEvents();  // the drop reaches the handler once it is over
        return drop.isAccepted();
    }

    static QPlainTextEdit* Edit(testdlg::TestDialog& dlg) {
        return qobject_cast<QPlainTextEdit*>(WidgetOf(dlg.GetDlgItem(testdlg::IDC_TEXT)->m_hWnd));
    }
};

TEST_F(DropOnWindow, FilesDroppedOverTheDialogOrItsTextControlReachTheHandler) {
    testdlg::TestDialog dlg;
    platform::testing::WhileShown(dlg, [&] {
        QMimeData mime;
        // The list holds a comment line, a percent-escaped space, a localhost host, a non-ASCII
        // escape, an invalid escape, an http URL and a foreign host. Only the three local file
        // entries must come through, unescaped.
        mime.setData("text/uri-list",
                     "# a comment\r\n"
                     "file:///tmp/a%20b\r\n"
                     "file://localhost/tmp/%E6%96%87\r\n"
                     "file:///tmp/bad%FF\r\n"
                     "http://example.org/x\r\n"
                     "file://elsewhere.example/tmp/y\r\n");
        // The second name is the escaped name as the program's narrow bytes, and the third keeps
        // the %FF as a raw byte.
        const std::vector<std::string> expected = {"/tmp/a b", "/tmp/\xCE\xC4", "/tmp/bad\xFF"};

        QWidget* edit = Edit(dlg);
        // The same data is dropped once on the dialog and once on the text control's viewport;
        // each drop must reach the dialog's handler as its own delivery.
        for (QWidget* target : {WidgetOf(dlg.m_hWnd), static_cast<QAbstractScrollArea*>(edit)->viewport()})
            EXPECT_TRUE(Drop(target, mime));
        ASSERT_EQ(dlg.drops.size(), 2u);
        EXPECT_EQ(dlg.drops[0], expected);
        EXPECT_EQ(dlg.drops[1], expected);
    });
}

TEST_F(DropOnWindow, TextDropsAndWindowsWithoutAcceptFilesTakeNothing) {
    testdlg::TestDialog accepting;
    platform::testing::WhileShown(accepting, [&] {
        QMimeData text;
        text.setText("dropped text");
        // Plain text offered to the text control is refused at enter, and nothing is inserted into
        // the control.
        EXPECT_FALSE(Drop(static_cast<QAbstractScrollArea*>(Edit(accepting))->viewport(), text));
        EXPECT_TRUE(Edit(accepting)->toPlainText().isEmpty());

        // This template's dialog does not take files, so a file list dropped on it is refused and
        // neither dialog records a delivery.
        testdlg::TestDialog refusing(testdlg::IDD_TEST_NO_DROPS);
        platform::testing::WhileShown(refusing, [&] {
            QMimeData files;
            files.setData("text/uri-list", "file:///tmp/x\r\n");
            EXPECT_FALSE(Drop(WidgetOf(refusing.m_hWnd), files));
            EXPECT_TRUE(accepting.drops.empty());
            EXPECT_TRUE(refusing.drops.empty());
        });
    });
}

TEST_F(DropOnWindow, DefaultHandlingReleasesADropNoHandlerTakes) {
    CDialog plain(testdlg::IDD_TEST);
    // There are no expectations here. The drop from NewDrop goes to a dialog with no handler of
    // its own, and the default handling must release it without crashing.
    plain.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(platform::NewDrop({"/tmp/x"})), 0);
}

}  // namespace
