// The main window's behaviour: start, drops, Browse, Clear, keys, ending, colours, icon.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "tests/shell/main_window_fixture.h"
#include "tests/support/widgets.h"
#include "platform/core/internal/uri_list.h"
#include "tests/support/openssl_md5.h"

namespace shelltest {
namespace {

using testsupport::WidgetOf;
using platform::testing::ScopedFileDialogAnswer;
using platform::testing::ScopedMessageBoxes;

using test::Md5Hex;

// Checks the state right after start: header and rule only, no rows, the title, focus on Clear, an
// icon, a centred window and accessible names.
TEST_F(MainWindowTest, StartsWithHeaderRuleTitleFocusOnClearCentred) {
    InWindow([&] {
        EXPECT_EQ(Shown(), kHeader + Rule());
        EXPECT_EQ(Held(), Shown());
        EXPECT_EQ(m_dlg.m_nRowCount, 0);
        EXPECT_EQ(Window()->windowTitle().toStdString(), "KestovaMD5生成器");
        EXPECT_EQ(Window()->focusWidget(), Control(IDC_CLEAR));
        EXPECT_FALSE(Window()->windowIcon().isNull());

        // A tolerance of 1 pixel allows for halving odd sizes when the window is centred.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(std::abs(Window()->frameGeometry().center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(Window()->frameGeometry().center().y() - area.center().y()), 1);

        // A screen reader finds a dialog named by its title, and can name every control.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->role(), QAccessible::Dialog);
        EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "KestovaMD5生成器");
        // Every control must carry its own accessible name, so a screen reader can announce it.
        const std::pair<int, const char*> names[] = {
            {IDC_CLEAR, "清空"}, {IDCANCEL, "退出"}, {IDC_LISTING, "摘要列表"}, {IDC_BROWSE, "浏览"}};
        for (const auto& [id, name] : names) EXPECT_EQ(Control(id)->accessibleName().toStdString(), name);
    });
}

TEST_F(MainWindowTest, DroppedFilesGetNumberedRowsInTheDropsOrder) {
    InWindow([&] {
        const std::string a = MakeFile("a.txt", "abc");
        // The cases cover a non-ASCII name, a 1000-byte body, and an empty file whose digest is
        // that of no input.
        const std::string b = MakeFile("中文名.bin", std::string(1000, 'x'));
        const std::string c = MakeFile("c", "");
        Drop({a, b, c});
        EXPECT_EQ(Shown(), Held());
        const auto rows = Rows();
        ASSERT_EQ(rows.size(), 3u);
        // Rows are numbered from 1 in the drop's order, and each digest is checked against Md5Hex
        // computed separately.
        EXPECT_EQ(rows[0], Row(1, Md5Hex("abc"), a));
        EXPECT_EQ(rows[1], Row(2, Md5Hex(std::string(1000, 'x')), b));
        EXPECT_EQ(rows[2], Row(3, Md5Hex(""), c));
        EXPECT_EQ(m_dlg.m_nRowCount, 3);
    });
}

TEST_F(MainWindowTest, FoldersUnreadableAndOverlongPathsGetTheirFixedCells) {
    InWindow([&] {
        const std::string folder = MakeFolder("sub");
        // The file inside the folder must not add a row; the folder gets only its own row.
        MakeFile("sub/inside.txt", "not listed");
        const std::string missing = (m_folder / "missing").string();
        // Longer than the system's path limit: delivered empty, never cut short.
        const std::string overlong = m_folder.string() + "/" + std::string(MAX_PATH, 'n');
        Drop({folder, missing, overlong});
        EXPECT_EQ(Rows(), (std::vector<std::string>{Row(1, kFolderCell, folder), Row(2, kUnreadableCell, missing),
                                                    Row(3, kUnreadableCell, "")}));
        EXPECT_EQ(Shown(), Held());
    });
}

TEST_F(MainWindowTest, FilesDroppedOverTheListingAreTaken) {
    InWindow([&] {
        const std::string a = MakeFile("a b.txt", "abc");
        QMimeData mime;
        // fromLocalFile escapes the space, so the name goes through the desktop's URI form before
        // it reaches the dialog.
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(a))});
        QWidget* viewport = Listing()->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &drop);
        EXPECT_TRUE(drop.isAccepted());
        // Right after the drop event returns, no row may exist yet; the row appears only once
        // pending events have run.
        EXPECT_EQ(Rows(), std::vector<std::string>{}) << "the drop is handled after it is over, not inside it";
        QCoreApplication::processEvents();
        EXPECT_EQ(Rows(), std::vector<std::string>{Row(1, Md5Hex("abc"), a)});
        EXPECT_EQ(Shown(), Held());
    });
}

// A drop left unreleased is reported by LeakSanitizer.
TEST_F(MainWindowTest, NullAndEmptyDropsChangeNothingAndAreReleased) {
    InWindow([&] {
        const std::string before = Shown();
        // A null drop is sent as wParam 0, and an empty drop follows; neither may change the
        // listing or the count.
        m_dlg.SendMessage(WM_DROPFILES, 0, 0);
        Drop({});
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(m_dlg.m_nRowCount, 0);
    });
}

// A file error after the open ends the drop: one box, the rows before it stay,
// no number is used up, and the drop is still released.
TEST_F(MainWindowTest, AFileErrorOnTheSecondOfThreeFilesStopsTheDropAfterOneRow) {
    InWindow([&] {
        const std::string a = MakeFile("a.txt", "abc");
        // 4 GiB (sparse): its length does not fit the 32-bit count, so taking it throws.
        const std::string huge = MakeFile("huge", "");
        // A 2^32-byte sparse file takes no disk space but has a length that does not fit the
        // 32-bit count.
        std::filesystem::resize_file(huge, std::uintmax_t{1} << 32);
        const std::string c = MakeFile("c.txt", "c");
        // ScopedMessageBoxes records each box instead of showing it, so the test can count them
        // and read their text and icon.
        const ScopedMessageBoxes shown;
        const auto& boxes = shown.Calls();

        Drop({a, huge, c});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "对 一未命名文件 进行查找失败。");
        EXPECT_EQ(boxes[0].icon, platform::BoxIcon::Stop);
        // Only a's row stays: the error stops the drop before c is processed.
        EXPECT_EQ(Rows(), std::vector<std::string>{Row(1, Md5Hex("abc"), a)});
        EXPECT_EQ(Shown(), Held());

        // Dropping c again numbers it 2, so the failed file used up no number.
        Drop({c});
        EXPECT_EQ(Rows(), (std::vector<std::string>{Row(1, Md5Hex("abc"), a), Row(2, Md5Hex("c"), c)}));
    });
}

TEST_F(MainWindowTest, BrowseAddsTheChosenFileOrNothing) {
    InWindow([&] {
        const std::string a = MakeFile("a.txt", "abc");
        const std::string typed = (m_folder / "typed-but-missing").string();
        // Answers the file dialog with the given path, or with nullopt for Cancel, then clicks
        // Browse. It returns the request the dialog got, or a default request if it never opened.
        auto browse = [&](std::optional<std::string> answer) {
            const ScopedFileDialogAnswer dialog(std::move(answer));
            static_cast<QPushButton*>(Control(IDC_BROWSE))->click();
            EXPECT_TRUE(dialog.Call());
            return dialog.Call().value_or(platform::FileDialogRequest{});
        };

        const auto cancelled = browse(std::nullopt);
        EXPECT_EQ(Shown(), kHeader + Rule());
        EXPECT_EQ(m_dlg.m_nRowCount, 0);
        // The request must be for opening a file, with the read-only box hidden and the overwrite
        // prompt flag set.
        EXPECT_TRUE(cancelled.open);
        EXPECT_TRUE(cancelled.hideReadOnly);
        EXPECT_TRUE(cancelled.overwritePrompt);
        browse(a);
        // A typed name that does not exist is listed with the unreadable cell under its own path.
        browse(typed);
        EXPECT_EQ(Rows(), (std::vector<std::string>{Row(1, Md5Hex("abc"), a), Row(2, kUnreadableCell, typed)}));
        EXPECT_EQ(Shown(), Held());
    });
}

TEST_F(MainWindowTest, ClearLeavesHeaderAndRuleAndRestartsNumbering) {
    InWindow([&] {
        const std::string a = MakeFile("a.txt", "abc");
        Drop({a, a});
        // Clicking Clear after two rows must leave only the header and rule and reset the count,
        // so the next drop starts again at 1.
        static_cast<QPushButton*>(Control(IDC_CLEAR))->click();
        EXPECT_EQ(Shown(), kHeader + Rule());
        EXPECT_EQ(m_dlg.m_nRowCount, 0);
        Drop({a});
        EXPECT_EQ(Rows(), std::vector<std::string>{Row(1, Md5Hex("abc"), a)});
    });
}

TEST_F(MainWindowTest, EnterClearsUnlessTheFocusIsOnBrowse) {
    InWindow([&] {
        const std::string a = MakeFile("a.txt", "abc");
        struct Case {
            const char* name;
            int focusId;  // 0: as right after start
            bool clears;
        };
        // Return clears the listing from the start-up focus and from the listing. On Browse it
        // presses Browse instead, so each case first drops a file to have a row to lose.
        const Case cases[] = {{"right after start", 0, true},
                              {"focus in the listing", IDC_LISTING, true},
                              {"focus on Browse", IDC_BROWSE, false}};
        for (const Case& c : cases) {
            Drop({a});
            QWidget* focus = c.focusId ? Control(c.focusId) : Window()->focusWidget();
            focus->setFocus();
            std::optional<ScopedFileDialogAnswer> browse;  // only Browse opens the dialog
            // The answer cancels the file dialog, so the Browse case adds nothing and its dropped
            // row stays, which is why Rows() is not empty.
            if (!c.clears) browse.emplace(std::nullopt);
            QTest::keyClick(focus, Qt::Key_Return);
            EXPECT_EQ(Rows().empty(), c.clears) << c.name;
            if (browse) {
                EXPECT_TRUE(browse->Call()) << c.name;
            }
        }
    });
}

// Copying gives the listing's own characters: a no-break space stays one, and
// a line break inside a name comes back as itself; only CR LF ends a row.
TEST_F(MainWindowTest, TheListingCopiesWithCtrlAAndCtrlC) {
    InWindow([&] {
        Drop({MakeFolder("d\u00A0e"), MakeFile("line\nfeed", "x"), MakeFile("line\u2028separator", "y")});
        EXPECT_EQ(Listing()->document()->blockCount(), 2 + 3 + 1);  // header, rule, three rows, the last line end
        Listing()->setFocus();
        QTest::keyClick(Listing(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Listing(), Qt::Key_C, Qt::ControlModifier);
        // Held gives each CR LF as LF, so the copy must match it character for character, with the
        // no-break space, the LF and the U+2028 kept inside their names.
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Held());
    });
}

TEST_F(MainWindowTest, TabMovesClearExitListingBrowse) {
    InWindow([&] {
        // The last entry returns to Clear, so Tab wraps around after Browse.
        const int order[] = {IDC_CLEAR, IDCANCEL, IDC_LISTING, IDC_BROWSE, IDC_CLEAR};
        Control(IDC_CLEAR)->setFocus();
        for (std::size_t i = 1; i < std::size(order); ++i) {
            QTest::keyClick(Window()->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(Window()->focusWidget(), Control(order[i])) << "tab " << i;
        }
    });
}

TEST_F(MainWindowTest, ARefreshShowsTheListingsFirstLine) {
    InWindow([&] {
        const std::string folder = MakeFolder("d");
        // 60 folder rows overflow the listing, so it can be scrolled away from the top.
        Drop(std::vector<std::string>(60, folder));
        QCoreApplication::processEvents();  // back in the event loop, as before the user scrolls
        Listing()->verticalScrollBar()->setValue(Listing()->verticalScrollBar()->maximum());
        ASSERT_GT(Listing()->verticalScrollBar()->value(), 0);
        // A further drop refreshes the listing and must bring the view and the caret back to the
        // top.
        Drop({folder});
        EXPECT_EQ(Listing()->verticalScrollBar()->value(), 0);
        EXPECT_EQ(Listing()->textCursor().position(), 0);
        EXPECT_EQ(Shown(), Held());
    });
}

TEST_F(MainWindowTest, OnlyTheListingIsWhite) {
    InWindow([&] {
        const QPalette listing = Listing()->viewport()->palette();
        // The listing's viewport fills its background with white, while each button keeps the
        // application's palette for its class.
        EXPECT_EQ(listing.color(Listing()->viewport()->backgroundRole()), QColor(Qt::white));
        EXPECT_TRUE(Listing()->viewport()->autoFillBackground());
        for (int id : {IDC_CLEAR, IDCANCEL, IDC_BROWSE})
            EXPECT_EQ(Control(id)->palette(), QApplication::palette(Control(id))) << id;
    });
}

TEST_F(MainWindowTest, MinimisedWindowPaintsItsIconCentredTruncatingTowardZero) {
    InWindow([&] {
        platform::testing::RecordingPaint paint;
        const auto& drawn = paint.drawn;
        EXPECT_EQ(platform::Paint(m_dlg.m_hWnd, paint), platform::Handling::LeftToDesktop);  // not minimised: the desktop's own painting
        EXPECT_TRUE(drawn.empty());
        m_dlg.SendMessage(WM_PAINT);  // sent by the program itself: nothing to draw on
        EXPECT_TRUE(drawn.empty());

        Window()->showMinimized();
        ASSERT_TRUE(m_dlg.IsIconic());
        // Once minimised, a paint erases the background and draws the icon.
        platform::Paint(m_dlg.m_hWnd, paint);
        EXPECT_TRUE(paint.erased);
        // With a width of 0, the x position is (0 - 32 + 1) / 2 = -31 / 2, which C++ truncates to
        // -15.
        Window()->setFixedSize(0, 1);
        platform::Paint(m_dlg.m_hWnd, paint);
        ASSERT_EQ(drawn.size(), 2u);
        // For the 521 by 311 window: x = 490 / 2 = 245 and y = 280 / 2 = 140.
        EXPECT_EQ(drawn[0].x, (521 - 32 + 1) / 2);
        EXPECT_EQ(drawn[0].y, (311 - 32 + 1) / 2);
        EXPECT_EQ(drawn[1].x, -15);  // (0 - 32 + 1) / 2, not -16
        EXPECT_EQ(drawn[1].y, -15);
        EXPECT_EQ(drawn[0].icon, m_dlg.m_hAppIcon);
        // The drag icon asked for through WM_QUERYDRAGICON is the same handle that was painted.
        EXPECT_EQ(reinterpret_cast<HICON>(m_dlg.SendMessage(WM_QUERYDRAGICON)), m_dlg.m_hAppIcon);
    });
}

TEST(MainWindowEnd, EscExitCloseBoxAndAltF4EndWithCancel) {
    // Esc, the Exit button, the close box and Alt+F4 each end a fresh main window's modal run, and
    // each must return IDCANCEL.
    const std::function<void(CDialog&)> actions[] = {
        [](CDialog& d) { QTest::keyClick(WidgetOf(d.m_hWnd)->focusWidget(), Qt::Key_Escape); },
        [](CDialog& d) { static_cast<QPushButton*>(WidgetOf(d.GetDlgItem(IDCANCEL)->m_hWnd))->click(); },
        [](CDialog& d) { WidgetOf(d.m_hWnd)->close(); },
        [](CDialog& d) {
            QTest::keyClick(WidgetOf(d.m_hWnd)->focusWidget(), Qt::Key_F4, Qt::AltModifier);
        },
    };
    for (const auto& action : actions) {
        CMd5Dlg dlg;
        const platform::testing::ScopedModalAction run(action);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

}  // namespace
}  // namespace shelltest
