// The contract tests' desktop on Qt.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/qt/edit_control.h"
#include "tests/contract/native.h"

namespace contract {
namespace {

QWidget* WidgetOf(Window window) { return static_cast<QWidget*>(platform::NativeOf(window)); }
platform::qt::EditControl* EditOf(Window edit) { return qobject_cast<platform::qt::EditControl*>(WidgetOf(edit)); }

}  // namespace

void RequestClose(Window dialog) { WidgetOf(dialog)->close(); }

std::string ShownText(Window window) {
    QWidget* widget = WidgetOf(window);
    // An edit's document, not the copy of the text the port keeps: each block
    // break there is a CR LF of the text.
    if (auto* edit = qobject_cast<platform::qt::EditControl*>(widget))
        return edit->document()->toPlainText().replace(u'\n', QStringLiteral("\r\n")).toStdString();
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
