// The frame of the build-time programs that write a file from the program's
// version record (desktop/make_metainfo, res/windows/make_resource_rc): the
// arguments, the registered record, the file written whole, and a failure as
// a message on stderr with exit status 1.
#pragma once

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/version.h"

namespace res {

// Checks that the program got `arguments` words (usage names them), the first
// being the output file, and writes make(record) to it.
template <typename Make>
int WriteFromVersionRecord(int argc, char** argv, int arguments, const char* usage, Make make) try {
    if (argc != arguments + 1) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    const platform::VersionRecord* record = platform::ProgramVersion();
    if (record == nullptr) throw std::runtime_error("no version record registered");
    const std::string text = make(*record);

    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
}

}  // namespace res
