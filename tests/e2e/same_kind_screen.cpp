// The second start-up yardstick: a plain Qt 6 Widgets program showing the
// same kind of screen as the program (the Ming face the program gives "宋体",
// 9 pt, as the application's font; a read-only text box with a Chinese header
// line; three buttons with Chinese labels; one layout), written the usual Qt
// way. startup_timer measures the program against it.
#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("AR PL UMing CN"), 9));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("同类窗口"));
    auto* listing = new QPlainTextEdit(QStringLiteral("序号\tMD5\t\t\t\t\t文件\n") + QString(45, QChar(0x2500)));
    listing->setReadOnly(true);
    listing->setLineWrapMode(QPlainTextEdit::NoWrap);
    listing->setTabStopDistance(48);
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(listing, 0, 0, 1, 3);
    const char* labels[] = {"浏览", "清空", "退出"};
    for (int column = 0; column < 3; ++column)
        layout->addWidget(new QPushButton(QString::fromUtf8(labels[column])), 1, column);
    dialog.resize(521, 311);
    return dialog.exec();
}
