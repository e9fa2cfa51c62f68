// Painting, icons and brushes on Qt.
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <span>
#include <string>
#include <vector>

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

const QPixmap& IconPixmap(Icon icon) {
    static QHash<Icon, QPixmap> decoded;
    auto it = decoded.find(icon);
    if (it == decoded.end()) it = decoded.insert(icon, QPixmap::fromImage(DecodeXpm(IconImage(icon))));
    return *it;
}

// Qt lets a widget be painted only inside its paint event, which is when the
// core is handed this.
QtPaint::~QtPaint() { End(); }

void QtPaint::Begin() {
    if (m_painter == nullptr) m_painter = new QPainter(m_window);
}

void QtPaint::End() {
    delete m_painter;
    m_painter = nullptr;
}

void QtPaint::DrawIcon(int x, int y, Icon icon) {
    if (m_painter && icon) m_painter->drawPixmap(x, y, IconPixmap(icon));
}

void QtPaint::EraseBackground() {
    if (m_painter) m_painter->fillRect(m_window->rect(), m_window->palette().window());
}

}  // namespace platform::qt
