// GetFileMd5 on one file, timed with the standard clock alone, so that the
// same source builds for Linux and for Windows: bench/file_wine.sh runs the
// two builds alternately on the same cached file and compares.
//   file_speed <path> [repetitions]
// Prints the fastest repetition (other work on a shared machine only slows
// one down) as
//   GetFileMd5: <seconds> s <cell>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shell/Md5Dlg.h"

int main(int argc, char** argv) {
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 3;
    if (argc < 2 || repetitions < 1) {
        std::fprintf(stderr, "usage: %s <path> [repetitions]\n", argv[0]);
        return 2;
    }
    CMd5Dlg dlg;
    CString path(argv[1]);
    CString cell;
    double fastest = 1e9;
    for (int r = 0; r < repetitions; r++) {
        const auto start = std::chrono::steady_clock::now();
        cell = dlg.GetFileMd5(path);
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("GetFileMd5: %.3f s %s\n", fastest, static_cast<const char*>(cell));
    return 0;
}
