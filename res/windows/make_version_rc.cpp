// Writes the program's VERSIONINFO resource script from its version record,
// for windres: the fixed part as numbers, the string block as UTF-8 under
// #pragma code_page(65001), and the translation.
//   make_version_rc <output .rc>
// A host program of the Windows build (res/windows/host/): it runs on the
// build machine, so the resource is written without Wine.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/codepage.h"
#include "platform/version.h"
#include "res/version_writer.h"

namespace {

// The record's narrow (GB18030) text as a quoted .rc string in UTF-8.
std::string RcString(const char* narrow) {
    const std::string utf8 = platform::NarrowToUtf8(narrow);
    if (platform::Utf8ToNarrow(utf8) != narrow) throw std::runtime_error(std::string("not GB18030: ") + narrow);
    std::string quoted = "\"";
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) < 0x20) throw std::runtime_error("control character in " + utf8);
        if (c == '"') quoted += '"';    // "" is a quote inside an .rc string
        if (c == '\\') quoted += '\\';  // and \\ a backslash
        quoted += c;
    }
    return quoted + '"';
}

std::string Version(const WORD (&v)[4]) {
    return std::to_string(v[0]) + "," + std::to_string(v[1]) + "," + std::to_string(v[2]) + "," +
           std::to_string(v[3]);
}

std::string Hex(unsigned value, int digits = 1) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string VersionInfo(const platform::VersionRecord& record) {
    const WORD language = record.translationLanguage;
    std::string rc =
        "// Written by make_version_rc from the program's version record; do not edit.\n"
        "#pragma code_page(65001)\n"
        "LANGUAGE " + Hex(language & 0x3FF, 2) + ", " + Hex(language >> 10, 2) + "\n"
        "VS_VERSION_INFO VERSIONINFO\n"
        " FILEVERSION " + Version(record.fileVersion) + "\n"
        " PRODUCTVERSION " + Version(record.productVersion) + "\n"
        " FILEFLAGSMASK " + Hex(record.fileFlagsMask) + "\n"
        " FILEFLAGS " + Hex(record.fileFlags) + "\n"
        " FILEOS " + Hex(record.fileOS) + "\n"
        " FILETYPE " + Hex(record.fileType) + "\n"
        " FILESUBTYPE " + Hex(record.fileSubtype) + "\n"
        "BEGIN\n"
        "    BLOCK \"StringFileInfo\"\n"
        "    BEGIN\n"
        "        BLOCK " + RcString(record.blockName) + "\n"
        "        BEGIN\n";
    for (const platform::VersionString& entry : record.strings)
        rc += "            VALUE " + RcString(entry.key) + ", " + RcString(entry.value) + "\n";
    rc +=
        "        END\n"
        "    END\n"
        "    BLOCK \"VarFileInfo\"\n"
        "    BEGIN\n"
        "        VALUE \"Translation\", " + Hex(language, 4) + ", " +
        std::to_string(record.translationCodePage) + "\n"
        "    END\n"
        "END\n";
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    return res::WriteFromVersionRecord(argc, argv, 1, "<output .rc>", VersionInfo);
}
