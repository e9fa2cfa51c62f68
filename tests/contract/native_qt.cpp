// The contract tests' desktop on Qt: events as Qt delivers them to the port's
// widgets, and what those widgets show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLabel>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include "platform/qt/edit_control.h"
#include "tests/contract/native.h"

namespace contract {
namespace {

QWidget* WidgetOf(Window window) { return static_cast<QWidget*>(platform::NativeOf(window)); }
platform::qt::EditControl* EditOf(Window edit) { return qobject_cast<platform::qt::EditControl*>(WidgetOf(edit)); }

// A key pressed where the focus is; Qt hands what a widget ignores to its parent.
void SendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(to, &release);
}

// Opens the dialog's window menu as the user does (Alt+Space), and once Qt
// shows it, hands it to `use`, which closes it or chooses an item.
void WithWindowMenu(Window dialog, const std::function<void(QMenu&)>& use) {
    QTimer::singleShot(0, [use] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) use(*menu);
    });
    QWidget* window = WidgetOf(dialog);
    SendKey(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Space, Qt::AltModifier);
}

// Whether the edit's viewport paints what its document holds: a plain
// QPlainTextEdit of the same size, font, palette and settings, holding the
// document's text with the same selection and scrolled alike, paints the
// same pixels. The carets are left out (their blinking is the clock's).
bool PaintsItsDocument(platform::qt::EditControl& edit) {
    QPlainTextEdit reference;
    reference.setFont(edit.font());
    reference.setPalette(edit.palette());
    reference.viewport()->setPalette(edit.viewport()->palette());
    reference.viewport()->setAutoFillBackground(edit.viewport()->autoFillBackground());
    reference.setFrameShape(edit.frameShape());
    reference.setLineWrapMode(edit.lineWrapMode());
    reference.setVerticalScrollBarPolicy(edit.verticalScrollBarPolicy());
    reference.setHorizontalScrollBarPolicy(edit.horizontalScrollBarPolicy());
    reference.setTabStopDistance(edit.tabStopDistance());
    reference.setReadOnly(edit.isReadOnly());
    reference.setTextInteractionFlags(edit.textInteractionFlags());
    reference.document()->setDocumentMargin(edit.document()->documentMargin());
    reference.setPlainText(edit.document()->toPlainText());
    QTextCursor selection(reference.document());
    selection.setPosition(edit.textCursor().anchor());
    selection.setPosition(edit.textCursor().position(), QTextCursor::KeepAnchor);
    reference.setTextCursor(selection);
    reference.resize(edit.size());
    reference.grab();  // lays it out at its size
    reference.verticalScrollBar()->setValue(edit.verticalScrollBar()->value());
    reference.horizontalScrollBar()->setValue(edit.horizontalScrollBar()->value());

    const int caretWidth = edit.cursorWidth();
    edit.setCursorWidth(0);
    reference.setCursorWidth(0);
    const QImage painted = edit.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected =
        reference.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    edit.setCursorWidth(caretWidth);
    return !painted.isNull() && painted == expected;
}

}  // namespace

void RequestClose(Window dialog) { WidgetOf(dialog)->close(); }

void Click(Window button) { qobject_cast<QAbstractButton*>(WidgetOf(button))->click(); }

// As X11 gives them: Shift+Tab is Backtab with Shift.
void PressKey(Window, Window focus, Key key) {
    QWidget* widget = WidgetOf(focus);
    widget->setFocus(Qt::TabFocusReason);
    switch (key) {
        case Key::Enter:
            return SendKey(widget, Qt::Key_Return, Qt::NoModifier);
        case Key::Escape:
            return SendKey(widget, Qt::Key_Escape, Qt::NoModifier);
        case Key::Tab:
            return SendKey(widget, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        case Key::ShiftTab:
            return SendKey(widget, Qt::Key_Backtab, Qt::ShiftModifier);
    }
}

void PressAltLetter(Window, Window focus, char letter) {
    QWidget* widget = WidgetOf(focus);
    widget->setFocus(Qt::TabFocusReason);
    SendKey(widget, Qt::Key_A + (letter - 'a'), Qt::AltModifier, QString(QChar(letter)));
}

Window FocusedControl(Window dialog) {
    return platform::WindowOfNative(WidgetOf(dialog)->focusWidget());
}

std::vector<std::string> WindowMenuLabels(Window dialog) {
    std::vector<std::string> labels;
    WithWindowMenu(dialog, [&labels](QMenu& menu) {
        for (QAction* action : menu.actions())
            if (!action->isSeparator()) labels.push_back(action->text().toStdString());
        menu.close();
    });
    return labels;
}

// The item made active and chosen with Enter, as from the keyboard.
void ChooseWindowMenuItem(Window dialog, ItemId id) {
    WithWindowMenu(dialog, [id](QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || action->data().toULongLong() != id) continue;
            menu.setActiveAction(action);
            SendKey(&menu, Qt::Key_Return, Qt::NoModifier);
            return;
        }
        menu.close();
    });
}

void DropFiles(Window dialog, const std::vector<std::string>& utf8Paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& path : utf8Paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
    mime.setUrls(urls);
    QWidget* window = WidgetOf(dialog);
    const QPoint at(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QCoreApplication::processEvents();
}

std::string PathOf(const std::string& utf8Name) { return "/tmp/" + utf8Name; }

// Once Qt has exposed the window (the first events after it was shown).
void PaintNow(Window dialog) {
    QCoreApplication::processEvents();
    WidgetOf(dialog)->repaint();
}

void AnswerNextBox(Window, bool ok, std::string* shownText) {
    QTimer::singleShot(0, [ok, shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        *shownText = box->text().toStdString();
        box->button(ok ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    });
}

std::string ShownText(Window window) {
    QWidget* widget = WidgetOf(window);
    // An edit's document, not the copy of the text the port keeps (each block
    // break there is a CR LF of the text), and painted as its document.
    if (auto* edit = qobject_cast<platform::qt::EditControl*>(widget)) {
        EXPECT_TRUE(PaintsItsDocument(*edit))
            << "the edit's viewport paints other than its document";
        return edit->document()->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdString();
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    return widget->windowTitle().toStdString();
}

EditView ViewOf(Window edit) {
    platform::qt::EditControl* control = EditOf(edit);
    return {control->textCursor().position(), control->verticalScrollBar()->value()};
}

void CaretToEnd(Window edit) {
    platform::qt::EditControl* control = EditOf(edit);
    QCoreApplication::processEvents();  // the scroll range catches up with the text
    control->moveCursor(QTextCursor::End);
    control->ensureCursorVisible();
}

void RunWaitingEvents() { QCoreApplication::processEvents(); }

}  // namespace contract
