// The desktop's own dialogs and menus: message boxes, the Open dialog, popup menus.
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Stop:
        return QMessageBox::Critical;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

BoxAnswer QtPort::MessageBox(const BoxRequest& request) {
    const bool okCancel = request.buttons == BoxButtons::OkCancel;
    QMessageBox box(IconOf(request.icon), FromNarrow(request.caption), FromNarrow(request.text),
                    okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, DialogWindowOf(request.owner));
    if (request.aboveEverything) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return box.exec() == QMessageBox::Cancel ? BoxAnswer::Cancel : BoxAnswer::Ok;
}

// Qt's own Open dialog, so that its words are the layer's Chinese.
std::optional<std::string> QtPort::ChooseFile(const FileDialogRequest& request) {
    const bool open = request.open;
    QFileDialog dialog(DialogWindowOf(request.owner));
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

std::optional<UINT_PTR> QtPort::PopupMenu(HWND owner, const std::vector<MenuEntry>& items, POINT screen) {
    QMenu popup(DialogWindowOf(owner));
    for (const MenuEntry& item : items) {
        if (item.separator)
            popup.addSeparator();
        else
            popup.addAction(FromNarrow(item.label))->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
    }
    if (QAction* action = popup.exec(QPoint(screen.x, screen.y)))
        return static_cast<UINT_PTR>(action->data().toULongLong());
    return std::nullopt;
}

}  // namespace platform::qt
