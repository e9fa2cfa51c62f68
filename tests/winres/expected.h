// What the program's version resource must hold, taken from the version
// record, in standard types: the layer's names clash with <windows.h>, so
// only expected.cpp sees them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ExpectedVersion {
    std::uint16_t fileVersion[4];
    std::uint16_t productVersion[4];
    std::uint32_t fileFlagsMask, fileFlags, fileOS, fileType, fileSubtype;
    std::string blockName;
    std::vector<std::pair<std::string, std::string>> strings;  // key and value, UTF-8
    std::uint16_t translationLanguage, translationCodePage;
};

// The registered record; exits the program if there is none.
ExpectedVersion ProgramVersionRecord();
