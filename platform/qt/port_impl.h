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

class QPainter;
class QPixmap;

namespace platform::qt {

// The contract's UTF-8 text to Qt and back.
QString FromUtf8(std::string_view utf8);
std::string ToUtf8(const QString& text);

// The template font as a Qt font: "宋体" and its kin map to a Ming face with
// the same metrics; the point size is kept.
QFont TemplateFont(const QString& face, int pointSize);

const QPixmap& IconPixmap(HICON icon);

// The top-level window of a dialog, built from its template; it turns Qt's
// events into the core's messages, keys and drops.
class DialogWindow : public QWidget {
public:
    DialogWindow(const DialogDescription& dialog, QWidget* owner);
    ~DialogWindow() override;

    HWND Handle() const { return m_handle; }
    // The window and its controls' widgets, in the description's order.
    const DialogNatives& Natives() const { return m_natives; }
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
    QWidget* CreateControl(const ControlDescription& control, QWidget*& previousTabStop);
    bool HandleKey(QKeyEvent* event);
    bool HandleDrag(QEvent* event);

    HWND m_handle;
    bool m_windowMenu;
    DialogNatives m_natives;
    QEventLoop* m_loop = nullptr;
};

// A paint event of a dialog's window, as the core draws through it.
class QtPaint final : public PaintContext {
public:
    explicit QtPaint(QWidget* window) : m_window(window) {}
    ~QtPaint() override;
    void Begin() override;
    void End() override;
    void DrawIcon(int x, int y, HICON icon) override;
    void EraseBackground() override;

private:
    QWidget* m_window;
    QPainter* m_painter = nullptr;
};

// Before any window: dialogs' windows are dialogs to assistive technology.
void InstallDialogAccessibility();

class QtPort final : public Port {
public:
    bool DoRunModalDialog(const DialogDescription& dialog, HWND owner,
                        const std::function<bool(const DialogNatives&)>& initialise) override;
    void EndModal(HWND dialog) override;
    void DestroyDialogWindow(HWND dialog) override;
    void SetText(HWND hWnd, std::string_view utf8) override;
    void AppendText(HWND edit, std::string_view utf8Tail) override;
    void CaretToStart(HWND edit) override;
    std::string GetText(HWND hWnd) override;
    void SetIcon(HWND dialog, HICON icon) override;
    void SetBackground(HWND hWnd, Background background) override;
    void SetFocus(HWND hWnd) override;
    bool IsIconic(HWND hWnd) override;
    RECT ClientRect(HWND hWnd) override;
    RECT WindowRect(HWND hWnd) override;
    RECT WorkArea(HWND hWnd) override;
    void MoveWindow(HWND hWnd, int x, int y) override;
    void BeginMove(HWND dialog) override;
    void WindowMenuChanged(HWND, const std::vector<MenuEntry>&) override {}  // the core's menu is shown when opened
    SIZE IconSize(HWND) override { return {32, 32}; }  // the program's icon as drawn, unscaled
    BaseUnits FontBaseUnits(std::string_view face, int pointSize) override;
    void Post(HWND window, std::function<void()> task) override;
    void DoRunMessageLoop() override;
    BoxAnswer DoMessageBox(const BoxRequest& box) override;
    std::optional<std::string> DoChooseFile(const FileDialogRequest& request) override;
    std::optional<UINT_PTR> DoPopupMenu(HWND owner, const std::vector<MenuEntry>& items, POINT screen) override;
};

inline DialogWindow* DialogWindowOf(HWND hWnd) {
    return hWnd ? static_cast<DialogWindow*>(NativeOf(platform::DialogOf(hWnd))) : nullptr;
}
inline QWidget* Widget(HWND hWnd) { return static_cast<QWidget*>(NativeOf(hWnd)); }

}  // namespace platform::qt
