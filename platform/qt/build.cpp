// A dialog template becomes a top-level widget with its controls.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <span>

#include "platform/codepage.h"
#include "platform/qt/edit_control.h"
#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

// The template's narrow text for Qt.
QString FromNarrow(const char* narrow) { return FromUtf8(NarrowToUtf8(narrow)); }

QString ControlText(const DialogItemTemplate& item) { return item.text ? FromNarrow(item.text) : QString(); }

// A text as shown and as a screen reader names it: without access-key marks.
QString WithoutAccessKeys(const QString& text) {
    QString name = text;
    name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    name.remove(QLatin1Char('&'));
    name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return name;
}

QWidget* CreateEdit(const DialogItemTemplate& item, QWidget* parent, BaseUnits units) {
    auto* edit = new EditControl(parent);
    edit->setReadOnly((item.style & ES_READONLY) != 0);
    if (edit->isReadOnly()) edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // ES_AUTOHSCROLL: lines run past the right edge instead of wrapping.
    edit->setLineWrapMode((item.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy((item.style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (!(item.style & WS_BORDER)) edit->setFrameShape(QFrame::NoFrame);
    // An edit control's default tab stops: every 32 dialog units.
    edit->setTabStopDistance(MulDiv(32, units.cx, 4));
    edit->setTabChangesFocus(true);
    edit->setUndoRedoEnabled(false);
    edit->document()->setDocumentMargin(2);
    edit->SetText(ControlText(item));
    return edit;
}

QWidget* CreateStatic(const DialogItemTemplate& item, QWidget* parent) {
    auto* label = new QLabel(parent);
    if ((item.style & SS_TYPEMASK) == SS_ICON) {
        if (const HICON icon = ProgramIcon(item.textResource))
            label->setPixmap(IconPixmap(icon));
    } else {
        const QString text = ControlText(item);
        label->setTextFormat(Qt::PlainText);
        label->setText((item.style & SS_NOPREFIX) ? text : WithoutAccessKeys(text));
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

}  // namespace

DialogWindow::DialogWindow(HWND handle, const DialogTemplate& tmpl, QWidget* owner)
    : QWidget(owner, owner ? Qt::Dialog : Qt::Window), m_handle(handle) {
    BindNative(handle, this);
    Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if ((tmpl.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (tmpl.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((tmpl.style & WS_SYSMENU) && (tmpl.style & WS_MINIMIZEBOX)) flags |= Qt::WindowMinimizeButtonHint;
    if ((tmpl.style & WS_SYSMENU) && (tmpl.style & WS_MAXIMIZEBOX)) flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    // The owner takes no input while its dialog is up.
    if (owner) setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose, false);

    const QFont font = TemplateFont(FromNarrow(tmpl.faceName ? tmpl.faceName : ""), tmpl.pointSize);
    setFont(font);
    AdoptFirstTemplateFont(font);
    m_units = FontBaseUnits(font);
    const RECT size = DialogUnitsToPixels(0, 0, tmpl.cx, tmpl.cy, m_units);
    // DS_MODALFRAME without WS_THICKFRAME: a fixed size.
    if (tmpl.style & WS_THICKFRAME)
        resize(size.right, size.bottom);
    else
        setFixedSize(size.right, size.bottom);
    setWindowTitle(tmpl.caption ? FromNarrow(tmpl.caption) : QString());
    setAcceptDrops((tmpl.exStyle & WS_EX_ACCEPTFILES) != 0);

    QWidget* previousTabStop = nullptr;
    const std::span<const HWND> controls = ControlsOf(handle);
    for (std::size_t i = 0; i < tmpl.items.size() && i < controls.size(); ++i)
        BindNative(controls[i], CreateControl(controls[i], tmpl.items[i], previousTabStop));
    installEventFilter(this);
}

// Qt may delete the window before the core does (with its owner): the
// handles then have no widget any more.
DialogWindow::~DialogWindow() { ForgetNatives(m_handle); }

QWidget* DialogWindow::CreateControl(HWND control, const DialogItemTemplate& item, QWidget*& previousTabStop) {
    QWidget* widget = nullptr;
    const WindowKind kind = KindOf(control);
    if (kind == WindowKind::Button) {
        auto* button = new QPushButton(ControlText(item), this);
        button->setAutoDefault(false);
        button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        QObject::connect(button, &QPushButton::clicked, this, [control] { ButtonClicked(control); });
        widget = button;
    } else if (kind == WindowKind::Edit) {
        widget = CreateEdit(item, this, m_units);
    } else {
        widget = CreateStatic(item, this);
    }

    const RECT rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, m_units);
    // An icon control takes its icon's size at the mapped corner.
    auto* label = qobject_cast<QLabel*>(widget);
    const QSize iconSize = label && (item.style & SS_TYPEMASK) == SS_ICON ? label->pixmap().size() : QSize();
    if (!iconSize.isEmpty())
        widget->setGeometry(rect.left, rect.top, iconSize.width(), iconSize.height());
    else
        widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    widget->setVisible((item.style & WS_VISIBLE) != 0);
    widget->setEnabled(!(item.style & WS_DISABLED));
    widget->setAccessibleName(item.accessibleName ? FromNarrow(item.accessibleName)
                                                  : WithoutAccessKeys(ControlText(item)));

    if (item.style & WS_TABSTOP) {
        widget->setFocusPolicy(Qt::StrongFocus);
        if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
        previousTabStop = widget;
    } else {
        widget->setFocusPolicy(kind == WindowKind::Static ? Qt::NoFocus : Qt::ClickFocus);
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
