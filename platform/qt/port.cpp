// The Qt port's window primitives: text, colours, geometry, showing and running.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTranslator>
#include <QWindow>

#include "platform/qt/edit_control.h"
#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

EditControl* AsEdit(Window window) { return qobject_cast<EditControl*>(Widget(window)); }

// Qt gives left, top, width and height; the result's right and bottom lie just past the rectangle,
// e.g. QRect(10, 20, 100, 50) becomes {10, 20, 110, 70}, where QRect::right() would give 109.
Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

// The size is passed explicitly because a string_view need not end with a NUL.
QString FromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string ToUtf8(const QString& text) { return text.toStdString(); }

// Accessibility is installed here, before the port can build any window.
std::unique_ptr<Port> NewPort() {
    InstallDialogAccessibility();
    return std::make_unique<QtPort>();
}

// The Chinese locale is set even when the translation file is missing; a translator that fails to
// load is deleted, and Qt's own words stay untranslated. A loaded one belongs to the application.
void LoadChineseTranslations(QApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

bool QtPort::DoRunModalDialog(const DialogDescription& dialog, Window owner,
                            const std::function<bool(const DialogNatives&)>& initialise) {
    auto* window = new DialogWindow(dialog, DialogWindowOf(owner));  // deleted by DestroyDialogWindow, or with its owner
    if (!initialise(window->Natives())) return true;
    window->show();
    window->activateWindow();
    // Blocks in a nested event loop until EndModal exits it; if dialog.window names no dialog
    // window, the call returns at once.
    if (DialogWindow* shown = DialogWindowOf(dialog.window)) shown->RunModalLoop();
    return true;
}

void QtPort::DestroyDialogWindow(Window dialog) { delete DialogWindowOf(dialog); }

void QtPort::SetText(Window window, std::string_view utf8) {
    QWidget* widget = Widget(window);
    if (widget == nullptr) return;
    // Widget types are tried in turn; a top-level widget of another type gets the text as its
    // title, and any other child is left unchanged.
    if (auto* edit = qobject_cast<EditControl*>(widget))
        edit->SetText(FromUtf8(utf8));
    else if (auto* button = qobject_cast<QPushButton*>(widget))
        SetButtonText(button, FromUtf8(utf8));
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(FromUtf8(utf8));
    else if (widget->isWindow())
        widget->setWindowTitle(FromUtf8(utf8));
}

void QtPort::AppendText(Window edit, std::string_view utf8Tail) {
    if (EditControl* control = AsEdit(edit)) control->AppendText(FromUtf8(utf8Tail));
}

void QtPort::CaretToStart(Window edit) {
    EditControl* control = AsEdit(edit);
    if (control == nullptr) return;
    const QTextCursor caret = control->textCursor();
    // The caret moves only when it is away from position 0 or selects text; both scroll bars are
    // reset anyway, so the view shows the start even when the caret stayed put.
    if (caret.position() != 0 || caret.hasSelection()) control->moveCursor(QTextCursor::Start);
    control->horizontalScrollBar()->setValue(0);
    control->verticalScrollBar()->setValue(0);
}

std::string QtPort::GetText(Window window) {
    QWidget* widget = Widget(window);
    if (widget == nullptr) return {};
    // Reads back the same properties SetText writes, in the same order.
    if (auto* edit = qobject_cast<EditControl*>(widget)) return ToUtf8(edit->Text());
    if (auto* button = qobject_cast<QPushButton*>(widget)) return ToUtf8(button->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) return ToUtf8(label->text());
    return ToUtf8(widget->windowTitle());
}

void QtPort::SetIcon(Window dialog, Icon icon) {
    if (QWidget* widget = Widget(dialog)) widget->setWindowIcon(icon ? QIcon(IconPixmap(icon)) : QIcon());
}

void QtPort::SetBackground(Window window, Background background) {
    QWidget* widget = Widget(window);
    // Default keeps the inherited palette; DialogFace gives the Base role the window colour.
    if (widget == nullptr || background.kind == BackgroundKind::Default) return;
    QPalette palette = widget->palette();
    if (background.kind == BackgroundKind::DialogFace) {
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        widget->setPalette(palette);
        return;
    }
    const QColor colour = QColor::fromRgb(background.rgb);
    palette.setColor(QPalette::Window, colour);
    // A dialog's palette passes to its children, so leaving Base unset on a dialog keeps its text
    // fields' own background.
    if (KindOf(window) != WindowKind::Dialog) palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    if (KindOf(window) == WindowKind::Dialog) return;
    // An edit's background is drawn by its viewport, so that widget fills it; a dialog returned
    // earlier and paints itself.
    EditControl* edit = AsEdit(window);
    (edit ? edit->viewport() : widget)->setAutoFillBackground(true);
}

void QtPort::SetFocus(Window window) {
    if (QWidget* widget = Widget(window)) widget->setFocus(Qt::TabFocusReason);
}

bool QtPort::IsIconic(Window window) {
    QWidget* widget = Widget(window);
    return widget && widget->isMinimized();
}

Rect QtPort::ClientRect(Window window) {
    QWidget* widget = Widget(window);
    // The origin is always 0,0; an unknown window gives an empty rectangle.
    return widget ? Rect{0, 0, widget->width(), widget->height()} : Rect{0, 0, 0, 0};
}

// Before a window is first shown, its frame is what the platform tells of it.
Rect QtPort::WindowRect(Window window) {
    QWidget* widget = Widget(window);
    if (widget == nullptr) return {0, 0, 0, 0};
    if (widget->isVisible()) return ToRect(widget->frameGeometry());
    widget->winId();  // makes the platform window, which knows its frame
    const QMargins frame = widget->windowHandle() ? widget->windowHandle()->frameMargins() : QMargins();
    // E.g. position (100, 80), size 300×200 and margins 4, 30, 4, 4 give {96, 50, 404, 284}.
    return ToRect(QRect(widget->pos(), widget->size()).marginsAdded(frame));
}

Rect QtPort::WorkArea(Window window) {
    QWidget* widget = Widget(window);
    // Without a window, the primary screen's area is used; availableGeometry leaves out the
    // desktop's panels.
    QScreen* screen = widget ? widget->screen() : QGuiApplication::primaryScreen();
    return ToRect(screen->availableGeometry());
}

void QtPort::MoveWindow(Window window, int x, int y) {
    if (QWidget* widget = Widget(window)) widget->move(x, y);
}

void QtPort::EndModal(Window dialog) {
    if (DialogWindow* window = DialogWindowOf(dialog)) {
        // Hidden before the loop exits, so the window is already off screen when DoRunModalDialog
        // returns; it is deleted only by DestroyDialogWindow.
        window->hide();
        window->EndModalLoop();
    }
}

// The window manager's interactive move.
void QtPort::BeginMove(Window dialog) {
    QWidget* widget = Widget(dialog);
    // Nothing happens before the widget has a platform window.
    if (widget && widget->windowHandle()) widget->windowHandle()->startSystemMove();
}

void QtPort::Post(Window window, std::function<void()> task) {
    // Queued, so the task runs later from the event loop; with the dialog window as its context,
    // Qt drops the call if that window is deleted first, and a window that belongs to no dialog
    // drops the task at once.
    if (DialogWindow* context = DialogWindowOf(window)) QMetaObject::invokeMethod(context, std::move(task), Qt::QueuedConnection);
}

void QtPort::DoRunMessageLoop() { QApplication::exec(); }

}  // namespace platform::qt
