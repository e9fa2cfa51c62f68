// The desktop's own dialogs and menus: message boxes, the Open dialog, popup menus.
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>

#include "platform/codepage.h"
#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

QMessageBox::Icon BoxIcon(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The layer's own items take the desktop's words for them.
QString ItemText(const MenuItem& item) {
    if (item.layerWord == nullptr) return FromNarrow(item.text);
    QString text = QCoreApplication::translate("QMdiSubWindow", item.layerWord);
    if (item.id == SC_CLOSE) text += QLatin1Char('\t') + QKeySequence(Qt::ALT | Qt::Key_F4).toString(QKeySequence::NativeText);
    return text;
}

}  // namespace

int QtPort::MessageBox(HWND owner, std::string_view narrowText, std::string_view narrowCaption, UINT type) {
    const bool okCancel = (type & MB_TYPEMASK) == MB_OKCANCEL;
    QMessageBox box(BoxIcon(type), FromNarrow(narrowCaption), FromNarrow(narrowText),
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, DialogOf(owner));
    if (type & MB_SYSTEMMODAL) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return box.exec() == QMessageBox::Cancel ? IDCANCEL : IDOK;
}

// Qt's own Open dialog, so that its words are the layer's Chinese.
std::optional<std::string> QtPort::ChooseFile(HWND owner, BOOL open, DWORD) {
    QFileDialog dialog(DialogOf(owner));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(open ? QCoreApplication::translate("QFileDialog", "Open")
                               : QCoreApplication::translate("QFileDialog", "Save As"));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // No must-exist flag: a typed name of a file that does not exist is taken too.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QByteArray name = QFile::encodeName(dialog.selectedFiles().first());
    return Utf8ToNarrow(std::string_view(name.constData(), static_cast<std::size_t>(name.size())));
}

std::optional<UINT_PTR> QtPort::TrackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT screen) {
    QMenu popup(DialogOf(owner));
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR)
            popup.addSeparator();
        else
            popup.addAction(ItemText(item))->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
    }
    if (QAction* action = popup.exec(QPoint(screen.x, screen.y)))
        return static_cast<UINT_PTR>(action->data().toULongLong());
    return std::nullopt;
}

}  // namespace platform::qt
