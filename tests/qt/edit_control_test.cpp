// The listing control: only CR LF ends a row, other breaks show as symbols,
// copies give the text's own characters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>
#include <vector>

#include "platform/qt/edit_control.h"

namespace {

using platform::qt::EditControl;
using namespace Qt::StringLiterals;

// Copies through the control's own copy and returns the clipboard text, so the symbols shown are
// converted back to the original characters.
QString SelectAllAndCopy(EditControl& edit) {
    edit.selectAll();
    edit.copy();
    return QApplication::clipboard()->text();
}

TEST(EditControl, NameCharactersStayInTheirRowAndCopyBack) {
    // Each path character that is not part of a CR LF appears as a visible symbol within its row.
    // Qt's frame marks become U+FFFD, and the no-break space is kept.
    struct Case {
        const char* name;
        QString path;
        QString shown;  // the path as the row shows it
    };
    const Case cases[] = {
        {"LF", u"a\nb"_s, u"a\u240Ab"_s},
        {"CR", u"a\rb"_s, u"a\u240Db"_s},
        {"CR ending the name, before the row's CR LF", u"a\r"_s, u"a\u240D"_s},
        {"LF starting the name", u"\nb"_s, u"\u240Ab"_s},
        {"LF CR is no line end", u"a\n\rb"_s, u"a\u240A\u240Db"_s},
        {"line separator", u"a\u2028b"_s, u"a\u21B5b"_s},
        {"paragraph separator", u"a\u2029b"_s, u"a\u00B6b"_s},
        {"vertical tab", u"a\vb"_s, u"a\u240Bb"_s},
        {"form feed", u"a\fb"_s, u"a\u240Cb"_s},
        {"next line", u"a\u0085b"_s, u"a\u2424b"_s},
        {"Qt's frame marks", u"a\uFDD0\uFDD1b"_s, u"a\uFFFD\uFFFDb"_s},
        {"no-break space", u"a\u00A0b"_s, u"a\u00A0b"_s},
    };
    for (const Case& c : cases) {
        EditControl edit;
        // The path sits in the first of two rows, so any break it caused would show up as an extra
        // block or line.
        const QString text = u"1\tC\t"_s + c.path + u"\r\n2\tC\tz\r\n"_s;
        edit.SetText(text);
        EXPECT_EQ(edit.Text(), text) << c.name;
        // Two rows and the empty line after the last line end.
        EXPECT_EQ(edit.document()->blockCount(), 3) << c.name;
        EXPECT_EQ(edit.document()->firstBlock().text(), u"1\tC\t"_s + c.shown) << c.name;
        // One layout line means the symbol neither breaks nor wraps the row.
        EXPECT_EQ(edit.document()->firstBlock().layout()->lineCount(), 1) << c.name;
        // The copy gives back the path's own characters, and each row's CR LF becomes a single LF.
        EXPECT_EQ(SelectAllAndCopy(edit), u"1\tC\t"_s + c.path + u"\n2\tC\tz\n"_s) << c.name;
    }
}

TEST(EditControl, PartialSelectionCopiesItsOriginalCharacters) {
    EditControl edit;
    // The first name holds a CR and a U+2028, and the second holds an LF; these give the shown
    // positions traced below.
    edit.SetText(u"1\tc\ta\rb\u2028c\r\n2\tc\td\ne"_s);
    // Shown: block 0 "1\tc\ta␍b↵c" at 0..8, its break at 9; block 1 "2\tc\td␊e" at 10..16.
    struct Case {
        int from, to;
        QString copied;
    };
    // Each case covers a range of shown positions. The copy must give the original characters,
    // give a row's line end as LF, and give an empty selection as an empty string.
    const Case cases[] = {
        {6, 15, u"b\u2028c\n2\tc\td"_s},    // across the row's line end
        {0, 10, u"1\tc\ta\rb\u2028c\n"_s},  // a whole row with its line end
        {9, 10, u"\n"_s},                   // only the line end
        {5, 6, u"\r"_s},                    // only the CR in the name
        {15, 17, u"\ne"_s},                 // the LF in the name, to the end
        {10, 10, QString()},
    };
    for (const Case& c : cases) {
        QTextCursor selection(edit.document());
        selection.setPosition(c.from);
        selection.setPosition(c.to, QTextCursor::KeepAnchor);
        edit.setTextCursor(selection);
        // createMimeDataFromSelection hands over a new object; unique_ptr deletes it after each
        // case.
        const std::unique_ptr<QMimeData> data(edit.createMimeDataFromSelection());
        EXPECT_EQ(data->text(), c.copied) << c.from << ".." << c.to;
    }
}

TEST(EditControl, AppendingRowsEqualsSettingTheWholeText) {
    struct Case {
        const char* name;
        QString head;
        std::vector<QString> tails;
    };
    // In the third case the head ends in CR and the tail starts with LF. Together they form CR LF,
    // so the appended control must split the row there just as the whole text does.
    const Case cases[] = {
        {"row by row",
         u"1\tC\ta\r\n"_s,
         {u"2\tC\tb\nc\r\n"_s, u"3\tC\t\u2029\u00A0\r\r\n"_s, u"4\tC\td\u2028\r\n"_s}},
        {"from nothing", QString(), {u"1\tC\ta\r\n"_s, u"2\tC\tb\r\n"_s}},
        {"a CR and an LF that meet make a line end", u"1\tC\ta\r"_s, {u"\n2\tC\tb\r\n"_s}},
    };
    for (const Case& c : cases) {
        EditControl appended;
        appended.SetText(c.head);
        QString whole = c.head;
        for (const QString& tail : c.tails) {
            appended.AppendText(tail);
            whole += tail;
        }
        EditControl set;
        set.SetText(whole);
        EXPECT_EQ(appended.Text(), whole) << c.name;
        // toRawText compares the documents with their block separators, which catches a row split
        // differently even when Text() agrees.
        EXPECT_EQ(appended.document()->toRawText(), set.document()->toRawText()) << c.name;
        EXPECT_EQ(SelectAllAndCopy(appended), SelectAllAndCopy(set)) << c.name;
    }
}

TEST(EditControl, ScrollRangeCatchesUpWithAppendedRows) {
    QString rows;
    for (int i = 0; i < 200; ++i) rows += QString::number(i) + u"\tC\tname\r\n"_s;
    EditControl set;
    EditControl appended;
    // Hidden: no paint in between would re-range the scroll bars on its own.
    for (EditControl* edit : {&set, &appended}) edit->resize(200, 100);
    set.SetText(rows);
    // Each slice ends just after a CR LF. For the row "0\tC\tname\r\n" the CR is at index 8, so
    // next is 10 and the 10-character row is appended whole.
    for (qsizetype at = 0; at < rows.size();) {
        const qsizetype next = rows.indexOf(u"\r\n"_s, at) + 2;
        appended.AppendText(rows.sliced(at, next - at));
        at = next;
    }
    // Lets pending layout run before the two ranges are compared.
    QApplication::processEvents();
    EXPECT_GT(set.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(appended.verticalScrollBar()->maximum(), set.verticalScrollBar()->maximum());
}

TEST(EditControl, SettingTextPutsCaretAndViewAtTheStart) {
    QString rows;
    // 100 rows of 300 characters with wrapping off overflow a 200 by 100 control both ways, so
    // both scroll bars can move.
    for (int i = 0; i < 100; ++i) rows += QString(300, u'x') + u"\r\n"_s;
    EditControl edit;
    edit.setLineWrapMode(QPlainTextEdit::NoWrap);
    edit.resize(200, 100);
    edit.show();
    edit.SetText(rows);
    QApplication::processEvents();
    // A full selection and both bars at their maximum give SetText a selection, a caret and a view
    // to reset.
    edit.selectAll();
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    edit.horizontalScrollBar()->setValue(edit.horizontalScrollBar()->maximum());
    ASSERT_GT(edit.verticalScrollBar()->value(), 0);
    ASSERT_GT(edit.horizontalScrollBar()->value(), 0);
    // Setting a different, longer text must clear the selection, move the caret to 0 and scroll
    // both ways back to 0.
    edit.SetText(rows + rows);
    QApplication::processEvents();
    EXPECT_EQ(edit.textCursor().position(), 0);
    EXPECT_FALSE(edit.textCursor().hasSelection());
    EXPECT_EQ(edit.verticalScrollBar()->value(), 0);
    EXPECT_EQ(edit.horizontalScrollBar()->value(), 0);
}

}  // namespace
