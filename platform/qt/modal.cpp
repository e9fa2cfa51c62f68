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
    if (!m_handle->ending) Dispatch(m_handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::paintEvent(QPaintEvent*) {
    m_handle->painting = true;
    Dispatch(m_handle, WM_PAINT, 0, 0);
    m_handle->painting = false;
}

}  // namespace platform::qt
