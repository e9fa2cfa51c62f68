// The process entry point of programs built on the layer with the Qt port:
// the program defines only its global application object.
#include <QApplication>

#include "platform/os/linux/runtime_folder.h"
#include "platform/qt/qt_port.h"

int main(int argc, char** argv) {
    // The program reads no command line, and Qt does not either: its own
    // options (-platform, -style, -reverse, ...) would change the program.
    int qtArgc = argc > 0 ? 1 : 0;
    platform::ProvideRuntimeFolder();
    platform::qt::ChooseDesktopPlatform();
    QApplication app(qtArgc, argv);
    platform::qt::LoadChineseTranslations(app);
    const std::unique_ptr<platform::Port> port = platform::qt::NewPort();
    return platform::RunApplication(*port);
}
