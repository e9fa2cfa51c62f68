// Inside the Qt port: the port's class, the dialog's top-level widget, and
// the conversions and resources the port's files share.
#pragma once

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/qt/qt_port.h"
#include "platform/window_handle.h"

class QPixmap;

namespace platform::qt {

// Narrow (GB18030) text to Qt and back.
QString FromNarrow(std::string_view narrow);
std::string ToNarrow(const QString& text);

// The template font as a Qt font: "宋体" and its kin map to a Ming face with
// the same metrics; the point size is kept.
QFont TemplateFont(const QString& face, int pointSize);
BaseUnits FontBaseUnits(const QFont& font);

const QPixmap& IconPixmap(HICON icon);
QColor BrushColour(HBRUSH brush);

// The top-level window of a dialog, built from its template; it turns Qt's
// events into the core's messages, keys and drops.
class DialogWindow : public QWidget {
public:
    DialogWindow(HWND handle, const DialogTemplate& tmpl, QWidget* owner);
    ~DialogWindow() override;

    HWND Handle() const { return m_handle; }
    void RunModalLoop();
    void EndModalLoop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* CreateControl(HWND control, const DialogItemTemplate& item, QWidget*& previousTabStop);
    bool HandleKey(QKeyEvent* event);
    bool HandleDrag(QEvent* event);

    HWND m_handle;
    QEventLoop* m_loop = nullptr;
};

class QtPort final : public Port {
public:
    bool RunModalDialog(HWND dialog, const DialogTemplate& tmpl, HWND owner,
                        const std::function<bool()>& initialise) override;
    bool CreateDialogWindow(HWND dialog, const DialogTemplate& tmpl, HWND owner) override;
    void ShowWindow(HWND dialog) override;
    void EndDialogWindow(HWND dialog) override;
    void DestroyDialogWindow(HWND dialog) override;
    void SetText(HWND hWnd, std::string_view narrow) override;
    void AppendText(HWND edit, std::string_view narrowTail) override;
    std::string GetText(HWND hWnd) override;
    void SetIcon(HWND dialog, HICON icon) override;
    void SetBackground(HWND hWnd, HBRUSH brush) override;
    void SetFocus(HWND hWnd) override;
    bool IsIconic(HWND hWnd) override;
    RECT ClientRect(HWND hWnd) override;
    RECT WindowRect(HWND hWnd) override;
    RECT WorkArea(HWND hWnd) override;
    void MoveWindow(HWND hWnd, int x, int y) override;
    LRESULT DefaultHandling(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) override;
    void WindowMenuChanged(HWND) override {}  // the layer's menu is shown as it is when opened
    void Post(HWND window, std::function<void()> task) override;
    void RunMessageLoop() override;
    int MessageBox(HWND owner, std::string_view narrowText, std::string_view narrowCaption, UINT type) override;
    std::optional<std::string> ChooseFile(HWND owner, BOOL open, DWORD flags) override;
    std::optional<UINT_PTR> TrackPopupMenu(HWND owner, const std::vector<MenuItem>& items, POINT screen) override;
    void* BeginPaint(HWND hWnd) override;
    void EndPaint(void* painter) override;
    void DrawIcon(HDC hDC, int x, int y, HICON icon) override;
    void EraseBackground(HDC hDC) override;
};

inline DialogWindow* DialogOf(HWND hWnd) {
    return hWnd && hWnd->dialog ? static_cast<DialogWindow*>(hWnd->dialog->native) : nullptr;
}
inline QWidget* Widget(HWND hWnd) { return hWnd ? static_cast<QWidget*>(hWnd->native) : nullptr; }

}  // namespace platform::qt
