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
    if (key == Qt::Key_Tab && mods == Qt::NoModifier) return DialogKey::Tab;
    if ((key == Qt::Key_Backtab || key == Qt::Key_Tab) && mods == Qt::ShiftModifier)
        return DialogKey::ShiftTab;
    return std::nullopt;
}

// A character typed with Alt (and Shift) or alone: the text Qt gives for the
// key, else, with Alt, the key's own ASCII character. 0 for none.
char32_t CharacterOf(const QKeyEvent& event) {
    const auto mods = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier && mods != Qt::AltModifier) return 0;
    const QList<uint> text = event.text().toUcs4();
    if (text.size() == 1 && text[0] >= 0x20 && text[0] != 0x7F) return text[0];
    const int key = event.key();
    if (mods == Qt::AltModifier && key > 0x20 && key < 0x7F) return static_cast<char32_t>(key);
    return 0;
}

}  // namespace

// The core decides what a key does, access keys included; what it leaves is
// the desktop's: Shift+F10 opens a text control's own menu, other keys go on to Qt.
bool DialogWindow::HandleKey(QKeyEvent* event) {
    QWidget* focus = focusWidget();
    const std::optional<DialogKey> key = DialogKeyOf(*event);
    if (!key) {
        const char32_t character = CharacterOf(*event);
        const bool alt = event->modifiers() & Qt::AltModifier;
        return character &&
               PressAccessKey(m_handle, character, alt, WindowOfNative(focus)) == Handling::Taken;
    }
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

// Qt's own moves along its focus chain (Tab where no control has the focus,
// a button's arrow keys) follow the core's tab order too.
bool DialogWindow::focusNextPrevChild(bool next) {
    const DialogKey key = next ? DialogKey::Tab : DialogKey::ShiftTab;
    return PressDialogKey(m_handle, key, WindowOfNative(focusWidget())) == Handling::Taken ||
           QWidget::focusNextPrevChild(next);
}

// Right clicks and the Menu key that no control takes (the listing keeps its
// own menu) ask for the window menu.
void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(0, 0));
    if (OpenWindowMenu(m_handle, {at.x(), at.y()}) == Handling::LeftToDesktop) QWidget::contextMenuEvent(event);
}

}  // namespace platform::qt
