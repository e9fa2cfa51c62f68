// The contract tests' desktop on Qt.
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/qt/edit_control.h"
#include "tests/contract/native.h"

namespace contract {
namespace {

QWidget* WidgetOf(HWND window) { return static_cast<QWidget*>(platform::NativeOf(window)); }
platform::qt::EditControl* EditOf(HWND edit) { return qobject_cast<platform::qt::EditControl*>(WidgetOf(edit)); }

}  // namespace

void RequestClose(HWND dialog) { WidgetOf(dialog)->close(); }

std::string ShownText(HWND window) {
    QWidget* widget = WidgetOf(window);
    if (auto* edit = qobject_cast<platform::qt::EditControl*>(widget)) return edit->Text().toStdString();
    if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
    return widget->windowTitle().toStdString();
}

EditView ViewOf(HWND edit) {
    platform::qt::EditControl* control = EditOf(edit);
    return {control->textCursor().position(), control->verticalScrollBar()->value()};
}

void CaretToEnd(HWND edit) {
    platform::qt::EditControl* control = EditOf(edit);
    QCoreApplication::processEvents();  // the scroll range catches up with the text
    control->moveCursor(QTextCursor::End);
    control->ensureCursorVisible();
}

void RunWaitingEvents() { QCoreApplication::processEvents(); }

}  // namespace contract
