// The modal loop, the close box and painting.
#include <QCloseEvent>

#include "platform/qt/port_impl.h"

namespace platform::qt {

void DialogWindow::RunModalLoop() {
    QEventLoop loop;
    m_loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;
}

void DialogWindow::EndModalLoop() {
    if (m_loop) m_loop->exit();
}

// The close box and Alt+F4 are the window menu's Close: the dialog decides.
void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    CloseRequested(m_handle);
}

void DialogWindow::paintEvent(QPaintEvent*) {
    QtPaint paint(this);
    Paint(m_handle, paint);
}

}  // namespace platform::qt
