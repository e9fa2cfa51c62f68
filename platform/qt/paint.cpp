// Painting, icons and brushes on Qt.
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <span>
#include <string>
#include <vector>

#include "platform/icon_handle.h"
#include "platform/qt/port_impl.h"

namespace platform::qt {
namespace {

// An icon image is XPM text. Qt's own XPM reader takes the quoted lines
// directly; going through QImageReader instead would load every image-format
// plugin (and their libraries) at start-up just to pick the built-in one.
QImage DecodeXpm(std::span<const unsigned char> text) {
    std::vector<std::string> lines;
    std::string line;
    bool quoted = false;
    for (const unsigned char ch : text) {
        if (ch == '"') {
            if (quoted) lines.push_back(std::move(line));
            line.clear();
            quoted = !quoted;
        } else if (quoted) {
            line += static_cast<char>(ch);
        }
    }
    std::vector<const char*> xpm;
    for (const std::string& l : lines) xpm.push_back(l.c_str());
    return xpm.empty() ? QImage() : QImage(xpm.data());
}

}  // namespace

const QPixmap& IconPixmap(HICON icon) {
    static QHash<HICON, QPixmap> decoded;
    auto it = decoded.find(icon);
    if (it == decoded.end()) it = decoded.insert(icon, QPixmap::fromImage(DecodeXpm(icon->resource.image)));
    return *it;
}

QColor BrushColour(HBRUSH brush) { return QColor::fromRgb(brush->rgb); }

// Qt lets a widget be painted only inside its paint event, which is when the
// core asks.
void* QtPort::BeginPaint(HWND hWnd) {
    QWidget* widget = Widget(hWnd);
    return widget ? new QPainter(widget) : nullptr;
}

void QtPort::EndPaint(void* painter) { delete static_cast<QPainter*>(painter); }

void QtPort::DrawIcon(HDC hDC, int x, int y, HICON icon) {
    if (hDC->painter && icon) static_cast<QPainter*>(hDC->painter)->drawPixmap(x, y, IconPixmap(icon));
}

void QtPort::EraseBackground(HDC hDC) {
    QWidget* widget = Widget(hDC->hWnd);
    if (hDC->painter && widget) static_cast<QPainter*>(hDC->painter)->fillRect(widget->rect(), widget->palette().window());
}

}  // namespace platform::qt
