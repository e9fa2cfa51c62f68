// A drag source for the end-to-end tests: a small window that, when pressed,
// starts a real drag offering its paths as text/uri-list, like a file manager
// does (copy proposed, move and link allowed). xdotool presses on it, moves to
// the target and releases.
// It prints the drag's outcome ("copy", "move", "link" or "ignored") on
// standard output on each drag and stays up for the next one until closed or
// killed. On standard error it notes the target's answers during a drag
// ("over target: copy", or "over target: none" while none accepts), so that a
// test can release only once the target has answered, as a person waits for
// the cursor to change, and each request for the dragged data ("data
// requested"), so that a test can tell when a target fetches it; and "shown"
// once its window is first painted, so that a test presses on it only then (a
// Wayland program's window cannot be found from outside).
//   drag_source [--title T] path...
//   drag_source [--title T] --list FILE     (one path a line)
//
// The list is encoded once, so each request for it costs a copy, whatever its
// size. Qt answers a request with the whole list in one window property (the
// X server takes requests up to 16 MiB), and keeps a dropped drag's data for
// the target for ten minutes: the source has no shorter time limit of its own.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <cstdio>
#include <xcb/xcb.h>

namespace {

class DragSource : public QLabel {
public:
    DragSource(QByteArray uriList, qsizetype count) : m_uriList(std::move(uriList)) {
        setText(QStringLiteral("drag %1 item(s)").arg(count));
        setAlignment(Qt::AlignCenter);
        setFixedSize(200, 100);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!m_shown) std::fprintf(stderr, "shown\n");
        m_shown = true;
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("text/uri-list"), m_uriList);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
            std::fprintf(stderr, "over target: %s\n", Name(action));
        });
        const Qt::DropAction action =
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
        std::printf("%s\n", action == Qt::IgnoreAction ? "ignored" : Name(action));
        std::fflush(stdout);
    }

private:
    static const char* Name(Qt::DropAction action) {
        return action == Qt::CopyAction   ? "copy"
               : action == Qt::MoveAction ? "move"
               : action == Qt::LinkAction ? "link"
                                          : "none";
    }

    QByteArray m_uriList;
    bool m_shown = false;
};

// A target fetches dragged data with a selection request to the source; the
// drag's selection is the only one this program ever owns.
class DataRequests : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "xcb_generic_event_t" &&
            (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) ==
                XCB_SELECTION_REQUEST)
            std::fprintf(stderr, "data requested\n");
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    QString title = QStringLiteral("zembrik drag source");
    if (args.size() >= 2 && args[0] == QLatin1String("--title")) {
        title = args[1];
        args = args.mid(2);
    }
    QStringList paths;
    if (args.size() == 2 && args[0] == QLatin1String("--list")) {
        QFile list(args[1]);
        if (!list.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "drag_source: cannot read %s\n", qPrintable(args[1]));
            return 2;
        }
        while (!list.atEnd()) {
            QByteArray line = list.readLine();
            if (line.endsWith('\n')) line.chop(1);
            if (!line.isEmpty()) paths << QFile::decodeName(line);
        }
    } else {
        paths = args;
    }
    // Absolute paths as given; a path that does not exist is offered all the same.
    QByteArray uriList;
    for (const QString& path : paths)
        uriList += QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "\r\n";
    if (paths.size() > 100)
        std::fprintf(stderr, "offering %lld paths, %lld bytes of text/uri-list\n",
                     static_cast<long long>(paths.size()), static_cast<long long>(uriList.size()));
    DataRequests requests;
    app.installNativeEventFilter(&requests);
    DragSource source(std::move(uriList), paths.size());
    source.setWindowTitle(title);
    source.move(0, 0);
    source.show();
    return app.exec();
}
