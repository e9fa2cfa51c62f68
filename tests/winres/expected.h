// What the program's resources must hold, taken from the tables they are made
// from (the version record, the dialog templates, the program's and the
// layer's strings), in standard types: the layer's names clash with
// <windows.h>, so only expected.cpp sees them. Texts are UTF-8.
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
    std::vector<std::pair<std::string, std::string>> strings;  // key and value
    std::uint16_t translationLanguage, translationCodePage;
};

// A text of a template: a string, or a resource by number (ordinal != 0).
struct ExpectedText {
    std::string text;
    std::uint16_t ordinal = 0;
    bool operator==(const ExpectedText&) const = default;
};

struct ExpectedControl {
    std::uint32_t helpId, exStyle, style;
    std::int16_t x, y, cx, cy;
    std::int32_t id;
    ExpectedText className;  // the system's classes by number: Button 0x80, Edit 0x81, Static 0x82
    ExpectedText text;
    std::uint16_t extraBytes;
    bool operator==(const ExpectedControl&) const = default;
};

struct ExpectedDialog {
    std::uint16_t id;
    bool extended;
    std::uint32_t helpId, exStyle, style;
    std::int16_t x, y, cx, cy;
    ExpectedText menu, className, caption;
    std::uint16_t pointSize, weight;  // a standard template's font has no weight,
    std::uint8_t italic, charSet;     // italic or character set: 0 here
    std::string face;
    std::vector<ExpectedControl> controls;
    bool operator==(const ExpectedDialog&) const = default;
};

// The registered record; exits the program if there is none.
ExpectedVersion ProgramVersionRecord();
// The registered dialog templates, in table order.
std::vector<ExpectedDialog> ProgramDialogs();
// The string table: the program's strings, then the layer's.
std::vector<std::pair<std::uint16_t, std::string>> ProgramStringTable();
