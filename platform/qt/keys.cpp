// The dialog's keys and context-menu requests, handed to the core's dialog manager.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <optional>

#include "platform/qt/port_impl.h"

namespace platform::qt {

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QWidget::keyPressEvent(event);
}

namespace {

// The dialog manager's keys, as the core knows them.
std::optional<DialogKey> DialogKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const auto mods = event.modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) return DialogKey::Enter;
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) return DialogKey::Escape;
    if (key == Qt::Key_F4 && mods == Qt::AltModifier) return DialogKey::AltF4;
    if (key == Qt::Key_Space && mods == Qt::AltModifier) return DialogKey::AltSpace;
    if (key == Qt::Key_F10 && mods == Qt::ShiftModifier) return DialogKey::ShiftF10;
    return std::nullopt;
}

}  // namespace

// The core decides what a key does; what it leaves is the desktop's: Shift+F10
// opens a text control's own menu, other keys go on to Qt.
bool DialogWindow::HandleKey(QKeyEvent* event) {
    const std::optional<DialogKey> key = DialogKeyOf(*event);
    if (!key) return false;
    QWidget* focus = focusWidget();
    const QPoint menuAt = mapToGlobal(QPoint(0, 0));
    if (PressDialogKey(m_handle, *key, WindowOfNative(focus), {menuAt.x(), menuAt.y()}) == Handling::Taken)
        return true;
    auto* edit = qobject_cast<QPlainTextEdit*>(focus);
    if (*key != DialogKey::ShiftF10 || edit == nullptr) return false;
    const QPoint at = edit->cursorRect().bottomLeft();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, edit->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(edit->viewport(), &menu);
    return true;
}

// Right clicks and the Menu key that no control takes (the listing keeps its
// own menu) ask for the window menu.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, 0));
    if (OpenWindowMenu(m_handle, {at.x(), at.y()}) == Handling::LeftToDesktop) QWidget::contextMenuEvent(event);
}

}  // namespace platform::qt
