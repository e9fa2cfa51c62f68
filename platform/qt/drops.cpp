// Files dragged onto a dialog that accepts them. While the drag moves, the
// offered format alone decides: the list is fetched from the dragging program
// and converted only once, when it is dropped, so a drop of many thousands of
// paths is never refused by the dragging program's time-out.
#include <QDropEvent>
#include <QMimeData>

#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

const QString kUriList = QStringLiteral("text/uri-list");

}  // namespace

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) { HandleDrag(event); }
void DialogWindow::dragMoveEvent(QDragMoveEvent* event) { HandleDrag(event); }
void DialogWindow::dropEvent(QDropEvent* event) { HandleDrag(event); }

// Files dropped anywhere on a window that accepts them go to the core as one drop;
// anything else (text, or files on a window that does not) is refused.
bool DialogWindow::HandleDrag(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (!acceptDrops() || !drop->mimeData()->hasFormat(kUriList)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (event->type() == QEvent::Drop) {
        const QByteArray list = drop->mimeData()->data(kUriList);
        DropFiles(m_handle, std::string_view(list.constData(), static_cast<std::size_t>(list.size())), DropForm::UriList);
    }
    return true;
}

}  // namespace platform::qt
