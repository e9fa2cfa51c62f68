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

class QAbstractButton;
class QPainter;
class QPixmap;

namespace platform::qt {

// The contract's UTF-8 text to Qt and back.
QString FromUtf8(std::string_view utf8);
std::string ToUtf8(const QString& text);

// The template font as a Qt font: "宋体" and its kin map to a Ming face with
// the same metrics; the point size is kept.
QFont TemplateFont(const QString& face, int pointSize);

const QPixmap& IconPixmap(Icon icon);

// A push button's text, its access key marked with "&" and shown underlined.
// The key is the core's to act on: Qt's own shortcut for it is taken off.
void SetButtonText(QAbstractButton* button, const QString& text);

// The top-level window of a dialog, built from its template; it turns Qt's
// events into the core's messages, keys and drops.
class DialogWindow : public QWidget {
public:
    DialogWindow(const DialogDescription& dialog, QWidget* owner);
    ~DialogWindow() override;

    Window Handle() const { return m_handle; }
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
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* CreateControl(const ControlDescription& control, QWidget*& previousTabStop);
    bool HandleKey(QKeyEvent* event);
    bool HandleDrag(QEvent* event);

    Window m_handle;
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
    void DrawIcon(int x, int y, Icon icon) override;
    void EraseBackground() override;

private:
    QWidget* m_window;
    QPainter* m_painter = nullptr;
};

// Before any window: dialogs' windows are dialogs to assistive technology.
void InstallDialogAccessibility();

class QtPort final : public Port {
public:
    bool DoRunModalDialog(const DialogDescription& dialog, Window owner,
                        const std::function<bool(const DialogNatives&)>& initialise) override;
    void EndModal(Window dialog) override;
    void DestroyDialogWindow(Window dialog) override;
    void SetText(Window window, std::string_view utf8) override;
    void AppendText(Window edit, std::string_view utf8Tail) override;
    void CaretToStart(Window edit) override;
    std::string GetText(Window window) override;
    void SetIcon(Window dialog, Icon icon) override;
    void SetBackground(Window window, Background background) override;
    void SetFocus(Window window) override;
    bool IsIconic(Window window) override;
    Rect ClientRect(Window window) override;
    Rect WindowRect(Window window) override;
    Rect WorkArea(Window window) override;
    void MoveWindow(Window window, int x, int y) override;
    void BeginMove(Window dialog) override;
    void WindowMenuChanged(Window, const std::vector<MenuEntry>&) override {}  // the core's menu is shown when opened
    Size IconSize(Window) override { return {32, 32}; }  // the program's icon as drawn, unscaled
    FontMeasures MeasureFont(std::string_view face, int pointSize) override;
    void Post(Window window, std::function<void()> task) override;
    void DoRunMessageLoop() override;
    BoxAnswer DoMessageBox(const BoxRequest& box) override;
    std::optional<std::string> DoChooseFile(const FileDialogRequest& request) override;
    std::optional<ItemId> DoPopupMenu(Window owner, const std::vector<MenuEntry>& items, Point screen) override;
};

inline DialogWindow* DialogWindowOf(Window window) {
    return window ? static_cast<DialogWindow*>(NativeOf(platform::DialogOf(window))) : nullptr;
}
inline QWidget* Widget(Window window) { return static_cast<QWidget*>(NativeOf(window)); }

}  // namespace platform::qt
