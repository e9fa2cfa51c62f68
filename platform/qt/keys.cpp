// The dialog's keys and context-menu requests, handed to the core's dialog manager.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "platform/qt/port_impl.h"

namespace platform::qt {

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QWidget::keyPressEvent(event);
}

bool DialogWindow::HandleKey(QKeyEvent* event) {
    const int key = event->key();
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        PressDialogKey(m_handle, DialogKey::Enter, WindowOfNative(focusWidget()));
        return true;
    }
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        PressDialogKey(m_handle, DialogKey::Escape, nullptr);
        return true;
    }
    if (key == Qt::Key_F4 && mods == Qt::AltModifier) {
        PressDialogKey(m_handle, DialogKey::AltF4, nullptr);
        return true;
    }
    // The window menu; Shift+F10 in a text control opens that control's own menu.
    const bool altSpace = key == Qt::Key_Space && mods == Qt::AltModifier;
    const bool shiftF10 = key == Qt::Key_F10 && mods == Qt::ShiftModifier;
    if ((altSpace || shiftF10) && m_windowMenu) {
        auto* edit = qobject_cast<QPlainTextEdit*>(focusWidget());
        if (shiftF10 && edit) {
            const QPoint at = edit->cursorRect().bottomLeft();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, edit->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(edit->viewport(), &menu);
        } else {
            const QPoint at = mapToGlobal(QPoint(0, 0));
            OpenWindowMenu(m_handle, {at.x(), at.y()});
        }
        return true;
    }
    return false;
}

// Right clicks and the Menu key that no control takes (the listing keeps its
// own menu) open the window menu.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_windowMenu) return QWidget::contextMenuEvent(event);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, 0));
    OpenWindowMenu(m_handle, {at.x(), at.y()});
}

}  // namespace platform::qt
