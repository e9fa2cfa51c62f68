// The About item of the main window's menu, the handler of window-menu
// commands, and the About box itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/widgets.h"
#include "platform/core/app.h"
#include "platform/core/resources.h"
#include "platform/qt/qt_port.h"
#include "res/resource.h"
#include "shell/AboutDlg.h"
#include "shell/Md5Dlg.h"
#include "tests/support/seams.h"

namespace {

using testsupport::WidgetOf;
using platform::testing::ScopedMenuAnswer;
using platform::testing::ScopedModalAction;

// Records the window-menu commands that reach default handling.
class RecordingMd5Dlg : public CMd5Dlg {
public:
    // Each WM_SYSCOMMAND that reaches default handling, as its wParam and lParam, in arrival
    // order; the SysCommand test compares it with the one pair it expects passed on, or with none
    // for the About id.
    std::vector<std::pair<WPARAM, LPARAM>> passedOn;

protected:
    // Recording here, not in the handler, keeps only the commands the handler passed on; every
    // message still goes on to CMd5Dlg's own default handling.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SYSCOMMAND) passedOn.emplace_back(wParam, lParam);
        return CMd5Dlg::DefWindowProc(message, wParam, lParam);
    }
};

QWidget* Widget(CWnd& wnd) { return WidgetOf(wnd.m_hWnd); }
QWidget* Control(CDialog& dlg, int id) { return WidgetOf(dlg.GetDlgItem(id)->m_hWnd); }

// m_expected counts About boxes a test awaits, m_shown those whose action actually ran; comparing
// the two catches a box that never opened.
class AboutBox : public ::testing::Test {
protected:
    // Runs dlg as the application's main window; inMain runs inside its loop.
    int RunMain(CMd5Dlg& dlg, std::function<void(CDialog&)> inMain) {
        // CheckAbout reads m_pMainWnd to compare the box's position and modality with the main
        // window, so it is set before the loop starts.
        m_app.m_pMainWnd = &dlg;
        const ScopedModalAction action(std::move(inMain));
        return dlg.DoModal();
    }

    // While the result lives, the next modal loop is the About box's: check
    // it, then close it by close.
    std::unique_ptr<ScopedModalAction> ExpectAbout(std::function<void(CDialog&)> close) {
        ++m_expected;
        return std::make_unique<ScopedModalAction>([this, close = std::move(close)](CDialog& about) {
            ++m_shown;
            CheckAbout(about);
            // A box that ignores its closing key would hold the test for ever.
            QTimer::singleShot(5000, Widget(about), [&about] {
                ADD_FAILURE() << "the About box did not close";
                about.EndDialog(IDCANCEL);
            });
            // The closing step runs last, after every check, inside the About box's own modal
            // loop.
            close(about);
        });
    }

    void CheckAbout(CDialog& about) {
        EXPECT_NE(dynamic_cast<CMd5AboutDlg*>(&about), nullptr);
        QWidget* box = Widget(about);
        QWidget* main = Widget(*m_app.m_pMainWnd);
        EXPECT_EQ(box->windowTitle().toStdString(), "关于DU5zido");

        const QList<QLabel*> labels = box->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 3);
        // Both sides are converted to ARGB32 so the comparison is of pixels, not of the image
        // formats the XPM and the label's pixmap happen to use.
        QImage icon(APP_ICON_XPM);
        EXPECT_EQ(labels[0]->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                  icon.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(labels[1]->text().toStdString(), "ZembrikMD5检测程序 1.0 版");
        EXPECT_EQ(labels[2]->text().toStdString(), "版权所有 (C) 2026 Zembrik");
        auto* ok = qobject_cast<QPushButton*>(Control(about, IDOK));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text().toStdString(), "确定");
        EXPECT_TRUE(ok->isDefault());
        // The later tests send Esc and Return to the box's focus widget, so OK must hold the focus
        // from the start.
        EXPECT_EQ(box->focusWidget(), ok);

        // Over the main window, which takes no input meanwhile: its Esc would end it.
        const QPoint offset = box->frameGeometry().center() - main->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
        EXPECT_EQ(QApplication::activeModalWidget(), box);
        // While the box is modal, an Esc aimed at the main window must not reach it and end it.
        QTest::keyClick(main->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(main->isVisible());
    }

    CWinApp m_app;
    int m_expected = 0;
    int m_shown = 0;
};

TEST_F(AboutBox, MenuStepAppendsTheItemOnlyWhenItsTextExists) {
    const platform::StringResource without101[] = {{102, "x"}};
    struct Case {
        const char* name;
        // Left empty, the program's string table stays; without101 replaces it with one holding
        // only id 102.
        std::optional<std::span<const platform::StringResource>> strings;  // nothing: the program's own
        std::vector<UINT_PTR> ids;
    };
    const Case cases[] = {
        {"string 101", std::nullopt, {SC_MOVE, SC_CLOSE, 0, IDM_ABOUT}},
        {"no string 101", without101, {SC_MOVE, SC_CLOSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<platform::testing::ScopedProgramStrings> strings;
        if (c.strings) strings.emplace(*c.strings);
        // With no item to choose, the menu is recorded and closed with nothing chosen.
        const ScopedMenuAnswer menu(std::nullopt);
        CMd5Dlg dlg;
        platform::testing::WhileShown(
            dlg, [&] { QTest::keyClick(Control(dlg, IDC_CLEAR), Qt::Key_Space, Qt::AltModifier); });

        ASSERT_TRUE(menu.Call());
        const auto& items = menu.Call()->items;
        std::vector<UINT_PTR> ids;
        for (const auto& item : items) ids.push_back(item.id);
        EXPECT_EQ(ids, c.ids);
        // Only when the About item was appended are the separator at index 2 and the item's label
        // checked.
        if (ids.size() == 4) {
            EXPECT_TRUE(items[2].separator);
            EXPECT_FALSE(items[3].separator);
            EXPECT_EQ(items[3].label, "关于 ZembrikMD5 Checker(&A)...");
        }
    }
}

TEST_F(AboutBox, AltSpaceThenAOpensItAndEachWayOfClosingItReturnsToTheMainWindow) {
    CMd5Dlg dlg;
    const std::function<void(CDialog&)> closes[] = {
        [](CDialog& about) { QTest::keyClick(Widget(about)->focusWidget(), Qt::Key_Escape); },
        [](CDialog& about) { QTest::keyClick(Widget(about)->focusWidget(), Qt::Key_Return); },
        [](CDialog& about) { static_cast<QPushButton*>(Control(about, IDOK))->click(); },
        [](CDialog& about) { Widget(about)->close(); },
    };
    std::string listingBefore;
    int topLevelsBefore = 0;
    const int result = RunMain(dlg, [&](CDialog& main) {
        listingBefore = qobject_cast<QPlainTextEdit*>(Control(main, IDC_LISTING))->toPlainText().toStdString();
        topLevelsBefore = QApplication::topLevelWidgets().size();
        for (const auto& close : closes) {
            // Held until the end of this pass, so each pass's box meets its own close step and no
            // other.
            const auto about = ExpectAbout(close);
            // The real menu, answered with its access key.
            QTimer::singleShot(0, [] {
                if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, Qt::Key_A);
            });
            // This returns only after the menu and the About box's loop have both ended, so
            // m_shown is final right after.
            QTest::keyClick(Widget(main)->focusWidget(), Qt::Key_Space, Qt::AltModifier);
            EXPECT_EQ(m_shown, m_expected);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // nothing blocks the main window
        }
        // Nothing left behind, nothing changed.
        EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevelsBefore);
        EXPECT_EQ(qobject_cast<QPlainTextEdit*>(Control(main, IDC_LISTING))->toPlainText().toStdString(),
                  listingBefore);
        main.EndDialog(IDOK);
    });
    // IDOK comes only from the EndDialog above, so no way of closing the box ended the main
    // dialog.
    EXPECT_EQ(result, IDOK);  // the main window ran on until ended here
    EXPECT_EQ(m_shown, 4);
}

// Centred over its owner, but never partly off the owner's screen.
TEST_F(AboutBox, OpensWithinTheWorkAreaWhenItsOwnerIsAtAScreenCorner) {
    CMd5Dlg dlg;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const bool topLeft : {true, false}) {
        SCOPED_TRACE(topLeft ? "top-left corner" : "bottom-right corner");
        QRect shown;
        const int result = RunMain(dlg, [&](CDialog& main) {
            QWidget* window = Widget(main);
            const QSize size = window->frameGeometry().size();
            // Moves the main window so half its frame lies outside the work area; a 400x300 frame
            // at a corner at (0,0) goes to (-200,-150).
            window->move(topLeft ? area.topLeft() - QPoint(size.width() / 2, size.height() / 2)
                                 : area.bottomRight() - QPoint(size.width() / 2, size.height() / 2));
            const ScopedModalAction about([&](CDialog& box) {
                shown = Widget(box)->frameGeometry();
                box.EndDialog(IDOK);
            });
            // SendMessage handles the command before returning, and the action ends the box, so
            // shown already holds its frame.
            main.SendMessage(WM_SYSCOMMAND, IDM_ABOUT, 0);
            main.EndDialog(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                          << shown.height();
    }
}

TEST_F(AboutBox, SysCommandOpensItForItsIdWhateverTheOtherBitsAndPassesTheRestOn) {
    // A distinctive lParam shows it is passed on unchanged with the command.
    constexpr LPARAM kLParam = 0x12345;
    struct Case {
        WPARAM nID;
        bool about;
        int result;  // the main window's end: 42 when it ran on until ended here
    };
    // Ids 0x0010 through 0x001F, and 0x0010 with high bits set, open the box; 0x000F, 0x0020 and
    // the standard commands are passed on.
    const Case cases[] = {
        {0x0010, true, 42},     {0x001F, true, 42},    {0xABCD0010, true, 42},
        {0x000F, false, 42},    {0x0020, false, 42},   {SC_MOVE, false, 42},
        {SC_CLOSE, false, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.nID);
        RecordingMd5Dlg dlg;
        const int result = RunMain(dlg, [&](CDialog& main) {
            std::unique_ptr<ScopedModalAction> about;
            if (c.about) about = ExpectAbout([](CDialog& about) { about.EndDialog(IDOK); });
            main.SendMessage(WM_SYSCOMMAND, c.nID, kLParam);
            // SC_CLOSE's default handling ends the main dialog with IDCANCEL by itself; for every
            // other case 42 proves it ran on.
            if (c.result == 42) main.EndDialog(42);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(m_shown, m_expected);
        using Passed = std::vector<std::pair<WPARAM, LPARAM>>;
        // The About command is never passed on; each other command is passed on once, with its
        // wParam and lParam.
        const Passed expected = c.about ? Passed{} : Passed{{c.nID, kLParam}};
        EXPECT_EQ(dlg.passedOn, expected);
    }
}

}  // namespace
