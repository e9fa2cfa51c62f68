// A plain Qt drop target, to show that drags from drag_source arrive over XDND
// on the display the tests use: prints each dropped local path on a line, then
// "end". It stays up until killed.
//   drop_target              (the paths of each drop, then "end")
//   drop_target --save DIR   (each drop's text/uri-list as it arrived, byte for
//                             byte, to DIR/drop-N.bin, then "drop N")
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <cstdio>

namespace {

class DropTarget : public QWidget {
public:
    explicit DropTarget(QString saveTo) : m_saveTo(std::move(saveTo)) {
        setAcceptDrops(true);
        setFixedSize(300, 200);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        if (!m_saveTo.isEmpty()) {
            QFile list(QDir(m_saveTo).filePath(QStringLiteral("drop-%1.bin").arg(++m_drops)));
            if (!list.open(QIODevice::WriteOnly) || list.write(event->mimeData()->data(QStringLiteral("text/uri-list"))) < 0)
                std::fprintf(stderr, "drop_target: cannot write %s\n", qPrintable(list.fileName()));
            list.close();
            std::printf("drop %d\n", m_drops);
            std::fflush(stdout);
            event->acceptProposedAction();
            return;
        }
        for (const QUrl& url : event->mimeData()->urls())
            std::printf("%s\n", url.toLocalFile().toUtf8().constData());
        std::printf("end\n");
        std::fflush(stdout);
        event->acceptProposedAction();
    }

private:
    QString m_saveTo;
    int m_drops = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    DropTarget target(args.size() == 3 && args[1] == QLatin1String("--save") ? args[2] : QString());
    target.setWindowTitle(QStringLiteral("zembrik drop target"));
    target.move(400, 300);
    target.show();
    return app.exec();
}
