/*
 * Builds the test material for main window tests and reads the results back. Files and folders are
 * made under the test's temporary folder from UTF-8 names. Drops are delivered to the dialog from
 * UTF-8 paths converted to the narrow encoding. The dialog's widgets are looked up by handle. The
 * listing is read both as the control shows it and as m_strListing holds it, so the two can be
 * compared.
 */
#include "tests/shell/main_window_fixture.h"

#include <fstream>
#include <sstream>

#include "tests/support/widgets.h"
#include "platform/port.h"
#include "platform/core/internal/dispatch.h"
#include "platform/core/internal/uri_list.h"

namespace shelltest {

std::string MainWindowTest::MakeFile(const std::string& name, const std::string& bytes) {
    // u8path reads the name as UTF-8, so names with non-ASCII characters create the file the test
    // expects.
    const std::filesystem::path path = m_folder / std::filesystem::u8path(name);
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string MainWindowTest::MakeFolder(const std::string& name) {
    const std::filesystem::path path = m_folder / name;
    std::filesystem::create_directories(path);
    return path.string();
}

void MainWindowTest::Drop(const std::vector<std::string>& utf8Paths) {
    std::vector<std::string> narrow;
    // The paths are converted to the narrow encoding, as the dialog receives them in a drop.
    for (const std::string& path : utf8Paths) narrow.push_back(testsupport::NarrowFromUtf8(path));
    // As the desktop delivers it: the listing is shown once the handler returns.
    platform::Dispatch(m_dlg.m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(platform::NewDrop(std::move(narrow))), 0);
}

QWidget* MainWindowTest::Window() { return testsupport::WidgetOf(m_dlg.m_hWnd); }
QWidget* MainWindowTest::Control(int id) { return testsupport::WidgetOf(m_dlg.GetDlgItem(id)->m_hWnd); }
QPlainTextEdit* MainWindowTest::Listing() { return qobject_cast<QPlainTextEdit*>(Control(IDC_LISTING)); }

std::string MainWindowTest::Shown() { return Listing()->toPlainText().toStdString(); }
std::string MainWindowTest::Held() { return testsupport::ShownText(m_dlg.m_strListing.Bytes()); }

std::vector<std::string> MainWindowTest::Rows() {
    std::vector<std::string> rows;
    std::istringstream lines(Held());
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n)
        if (n >= 2) rows.push_back(line);
    return rows;
}

}  // namespace shelltest
