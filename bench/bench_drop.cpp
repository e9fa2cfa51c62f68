// A drop of 10,000 files of 1 KiB onto the main window (offscreen), against one
// md5sum process over the same files, fed by xargs, in the same run.
// Bar: the drop takes at most 1.2 times md5sum's time.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/support/widgets.h"
#include "platform/qt/qt_port.h"
#include "res/resource.h"
#include "shell/Md5Dlg.h"
#include "tests/support/narrow.h"
#include "tests/support/seams.h"

namespace {

constexpr int kFiles = 10000;
constexpr std::size_t kFileSize = 1024;

// Builds the test folder once: kFiles files named f00000 to f09999, each kFileSize bytes from a
// generator seeded with 1, so every run digests the same contents. The process id in the folder
// name keeps two runs at once apart. uriList is the text/uri-list form of the paths, one encoded
// URL per CRLF-ended line.
struct Corpus {
    std::filesystem::path folder;
    QByteArray uriList;
    Corpus() {
        folder = std::filesystem::temp_directory_path() / ("bench-drop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::mt19937 random(1);
        std::string bytes(kFileSize, '\0');
        for (int i = 0; i < kFiles; ++i) {
            // The cast keeps the low 8 bits of each 32-bit draw.
            for (char& b : bytes) b = static_cast<char>(random());
            char name[16];
            // Five zero-padded digits keep name order equal to i; "f" plus 5 digits plus NUL fits
            // in 16 bytes.
            std::snprintf(name, sizeof name, "f%05d", i);
            const std::filesystem::path path = folder / name;
            std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            uriList += QUrl::fromLocalFile(QString::fromStdString(path.string())).toEncoded() + "\r\n";
        }
    }
    ~Corpus() { std::filesystem::remove_all(folder); }
};

// A function-local static, made on the first call from whichever benchmark runs first, so writing
// the files falls outside every timed section; the folder is removed after main returns.
Corpus& Files() {
    static Corpus corpus;
    return corpus;
}

double g_dropSeconds = 0;
double g_md5sumSeconds = 0;

void RecordBest(double& best, double seconds) { best = best == 0 ? seconds : std::min(best, seconds); }

// The whole road of a drop: Qt's drop event over the listing, the paths, one
// row per file with a refresh after each.
void BM_DropOnMainWindow(benchmark::State& state) {
    Corpus& corpus = Files();
    for (auto _ : state) {
        // A fresh dialog each iteration, so the row count checked below counts this drop's rows
        // alone.
        CMd5Dlg dlg;
        platform::testing::WhileShown(dlg, [&] {
            auto* listing =
                qobject_cast<QPlainTextEdit*>(testsupport::WidgetOf(dlg.GetDlgItem(IDC_LISTING)->m_hWnd));
            QMimeData mime;
            mime.setData("text/uri-list", corpus.uriList);
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);

            // Only the two events and the posted calls are timed, not making or showing the
            // dialog.
            const auto start = std::chrono::steady_clock::now();
            QCoreApplication::sendEvent(listing->viewport(), &enter);
            QCoreApplication::sendEvent(listing->viewport(), &drop);
            // The drop reaches the handler once Qt's drop is over.
            QCoreApplication::sendPostedEvents(testsupport::WidgetOf(dlg.m_hWnd), QEvent::MetaCall);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(seconds);
            RecordBest(g_dropSeconds, seconds);

            // Both the row count and the control's text against the dialog's own listing must
            // match, or the iteration is marked as failed.
            if (dlg.m_nRowCount != kFiles ||
                listing->toPlainText().toStdString() != testsupport::ShownText(dlg.m_strListing.Bytes()))
                state.SkipWithError("the listing control does not show m_strListing");
        });
    }
}
BENCHMARK(BM_DropOnMainWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Md5sumViaXargs(benchmark::State& state) {
    Corpus& corpus = Files();
    // Short relative names keep it to one md5sum process (-x fails otherwise).
    const std::string command = "cd '" + corpus.folder.string() +
                                "' && ls | xargs -x -n 100000 -s 200000 md5sum > /dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A nonzero exit skips with an error, but the time is still set and recorded.
        if (std::system(command.c_str()) != 0) state.SkipWithError("md5sum failed");
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        RecordBest(g_md5sumSeconds, seconds);
    }
}
// Five manually timed iterations, like the drop's, so both bests come from the same number of
// tries.
BENCHMARK(BM_Md5sumViaXargs)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QApplication keeps references to argc and argv, so both live in main for the application's
    // whole life; "-platform offscreen" needs no display.
    int qtArgc = 3;
    char name[] = "bench_drop", platformOption[] = "-platform", offscreen[] = "offscreen";
    char* qtArgv[] = {name, platformOption, offscreen, nullptr};
    QApplication app(qtArgc, qtArgv);
    const std::unique_ptr<platform::Port> port = platform::qt::NewPort();
    platform::testing::InstallSeams(*port);  // the window is shown in a modal run

    // The benchmark library parses main's own arguments, not the Qt ones.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If either benchmark was filtered out its best stays 0 and no ratio is printed.
    if (g_dropSeconds > 0 && g_md5sumSeconds > 0)
        std::printf("drop / md5sum (best of each) = %.3f s / %.3f s = %.2f (bar: at most 1.2)\n", g_dropSeconds,
                    g_md5sumSeconds, g_dropSeconds / g_md5sumSeconds);
    // The bar is only printed; the exit code is 0 whatever the ratio.
    return 0;
}
