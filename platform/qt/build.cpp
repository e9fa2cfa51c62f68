// A dialog template becomes a top-level widget with its controls.
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "platform/qt/edit_control.h"
#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

QWidget* CreateEdit(const ControlDescription& control, QWidget* parent) {
    auto* edit = new EditControl(parent);
    edit->setReadOnly(control.readOnly);
    if (control.readOnly) edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setLineWrapMode(control.wrapsLines ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(control.verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(control.horizontalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!control.border) edit->setFrameShape(QFrame::NoFrame);
    edit->setTabStopDistance(control.tabWidth);
    edit->setTabChangesFocus(true);
    edit->setUndoRedoEnabled(false);
    edit->document()->setDocumentMargin(2);
    edit->SetText(FromUtf8(control.text));
    return edit;
}

QWidget* CreateLabel(const ControlDescription& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    if (control.kind == ControlKind::Icon) {
        if (control.icon) label->setPixmap(IconPixmap(control.icon));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(FromUtf8(control.text));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    return label;
}

// The first template's font becomes the application's too, so that new
// controls and their documents never load Qt's default font (and ask
// fontconfig for its fallbacks) only to be given the template's font.
void AdoptFirstTemplateFont(const QFont& font) {
    static bool adopted = false;
    if (adopted) return;
    adopted = true;
    QApplication::setFont(font);
}

// A dialog's window is a dialog to assistive technology (AT-SPI's "dialog",
// named by its title), not the plain widget's client area ("filler").
QAccessibleInterface* DialogAccessible(const QString&, QObject* object) {
    auto* window = dynamic_cast<DialogWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Dialog) : nullptr;
}

}  // namespace

void SetButtonText(QAbstractButton* button, const QString& text) {
    button->setText(text);
    button->setShortcut(QKeySequence());
}

void InstallDialogAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(DialogAccessible);
}

DialogWindow::DialogWindow(const DialogDescription& dialog, QWidget* owner)
    : QWidget(owner, owner ? Qt::Dialog : Qt::Window), m_handle(dialog.window) {
    Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (dialog.titleBar) flags |= Qt::WindowTitleHint;
    if (dialog.windowMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (dialog.maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // The owner takes no input while its dialog is up.
    if (owner) setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose, false);

    const QFont font = TemplateFont(FromUtf8(dialog.face), dialog.pointSize);
    setFont(font);
    AdoptFirstTemplateFont(font);
    if (dialog.resizable)
        resize(dialog.size.cx, dialog.size.cy);
    else
        setFixedSize(dialog.size.cx, dialog.size.cy);
    setWindowTitle(FromUtf8(dialog.caption));
    setAcceptDrops(dialog.acceptsFiles);

    m_natives.dialog = this;
    QWidget* previousTabStop = nullptr;
    for (const ControlDescription& control : dialog.controls)
        m_natives.controls.push_back(CreateControl(control, previousTabStop));
    installEventFilter(this);
}

// Qt may delete the window before the core does (with its owner): the
// handles then have no widget any more.
DialogWindow::~DialogWindow() { ForgetNatives(m_handle); }

QWidget* DialogWindow::CreateControl(const ControlDescription& control, QWidget*& previousTabStop) {
    QWidget* widget = nullptr;
    if (control.kind == ControlKind::PushButton) {
        auto* button = new QPushButton(this);
        SetButtonText(button, FromUtf8(control.text));
        button->setAutoDefault(false);
        button->setDefault(control.defaultButton);
        QObject::connect(button, &QPushButton::clicked, this, [window = control.window] { ButtonClicked(window); });
        widget = button;
    } else if (control.kind == ControlKind::Edit) {
        widget = CreateEdit(control, this);
    } else {
        widget = CreateLabel(control, this);
    }

    const Rect& rect = control.rect;
    widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    widget->setVisible(control.visible);
    widget->setEnabled(control.enabled);
    widget->setAccessibleName(FromUtf8(control.accessibleName));

    if (control.tabStop) {
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
        previousTabStop = widget;
    } else {
        const bool label = control.kind == ControlKind::Label || control.kind == ControlKind::Icon;
        widget->setFocusPolicy(label ? Qt::NoFocus : Qt::ClickFocus);
    }

    // Drops land on the dialog wherever they fall, the listing included; the
    // controls' own text drops are off.
    widget->setAcceptDrops(acceptDrops());
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setAcceptDrops(acceptDrops());
        area->viewport()->installEventFilter(this);
    }
    return widget;
}

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched != this && HandleKey(static_cast<QKeyEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return watched != this && HandleDrag(event);
    default:
        return QWidget::eventFilter(watched, event);
    }
}

}  // namespace platform::qt
