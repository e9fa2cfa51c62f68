// Writes the resource script of the program's own tables, for windres: the
// dialog templates, the string table (the program's strings and the
// layer's framework messages) and the VERSIONINFO from the version record,
// all in the record's language. Texts are UTF-8 under #pragma code_page(65001).
//   make_resource_rc <output .rc>
// A host program of the Windows build (res/windows/host/): it runs on the
// build machine, so the script is written without Wine, from the same tables
// the Linux program is made of.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/core/codepage.h"
#include "platform/core/dlgtemplate.h"
#include "platform/core/internal/layer_strings.h"
#include "platform/core/resources.h"
#include "platform/core/version.h"
#include "res/version_writer.h"

namespace {

// A narrow (GB18030) text as a quoted .rc string in UTF-8.
std::string RcString(const char* narrow) {
    const std::string utf8 = platform::NarrowToUtf8(narrow ? narrow : "");
    if (platform::Utf8ToNarrow(utf8) != (narrow ? narrow : ""))
        throw std::runtime_error(std::string("not GB18030: ") + narrow);
    std::string quoted = "\"";
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) < 0x20)
            throw std::runtime_error("control character in " + utf8);
        if (c == '"') quoted += '"';    // "" is a quote inside an .rc string
        if (c == '\\') quoted += '\\';  // and \\ a backslash
        quoted += c;
    }
    return quoted + '"';
}

std::string Hex(unsigned value, int digits = 1) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Numbers(std::initializer_list<long> values) {
    std::string text;
    for (const long v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

std::string Version(const WORD (&v)[4]) { return Numbers({v[0], v[1], v[2], v[3]}); }

std::string VersionInfo(const platform::VersionRecord& record) {
    std::string rc =
        "1 VERSIONINFO\n"  // VS_VERSION_INFO
        " FILEVERSION " +
        Version(record.fileVersion) +
        "\n"
        " PRODUCTVERSION " +
        Version(record.productVersion) +
        "\n"
        " FILEFLAGSMASK " +
        Hex(record.fileFlagsMask) +
        "\n"
        " FILEFLAGS " +
        Hex(record.fileFlags) +
        "\n"
        " FILEOS " +
        Hex(record.fileOS) +
        "\n"
        " FILETYPE " +
        Hex(record.fileType) +
        "\n"
        " FILESUBTYPE " +
        Hex(record.fileSubtype) +
        "\n"
        "BEGIN\n"
        "    BLOCK \"StringFileInfo\"\n"
        "    BEGIN\n"
        "        BLOCK " +
        RcString(record.blockName) +
        "\n"
        "        BEGIN\n";
    for (const platform::VersionString& entry : record.strings)
        rc += "            VALUE " + RcString(entry.key) + ", " + RcString(entry.value) + "\n";
    rc +=
        "        END\n"
        "    END\n"
        "    BLOCK \"VarFileInfo\"\n"
        "    BEGIN\n"
        "        VALUE \"Translation\", " +
        Hex(record.translationLanguage, 4) + ", " + std::to_string(record.translationCodePage) +
        "\n"
        "    END\n"
        "END\n";
    return rc;
}

// The system's predefined control classes go in by number, as the dialog
// manager knows them.
std::string ClassOrdinal(const char* className) {
    const std::string name = className;
    if (name == "Button") return "0x0080";
    if (name == "Edit") return "0x0081";
    if (name == "Static") return "0x0082";
    throw std::runtime_error("no predefined control class: " + name);
}

// windres sets WS_CHILD and WS_VISIBLE on every CONTROL statement.
constexpr DWORD kControlStatementStyle = WS_CHILD | WS_VISIBLE;

std::string Dialog(const platform::DialogTemplate& t) {
    const bool extended = t.form == platform::DialogForm::Extended;
    if (!extended && t.exStyle != 0)
        throw std::runtime_error("a standard template has no extended style");
    std::string rc = std::to_string(t.id) + (extended ? " DIALOGEX " : " DIALOG ") +
                     Numbers({t.x, t.y, t.cx, t.cy}) + "\nSTYLE " + Hex(t.style, 8) + "\n";
    if (extended) rc += "EXSTYLE " + Hex(t.exStyle, 8) + "\n";
    if (t.caption && *t.caption) rc += "CAPTION " + RcString(t.caption) + "\n";
    if (t.style & DS_SETFONT) {
        rc += "FONT " + std::to_string(t.pointSize) + ", " + RcString(t.faceName);
        if (extended) rc += ", " + Numbers({t.weight, t.italic ? 1 : 0, t.charSet});
        rc += "\n";
    }
    rc += "BEGIN\n";
    for (const platform::DialogItemTemplate& item : t.items) {
        if ((item.style & kControlStatementStyle) != kControlStatementStyle)
            throw std::runtime_error("a control without WS_CHILD | WS_VISIBLE");
        if (!extended && item.exStyle != 0)
            throw std::runtime_error("a standard template's control has no extended style");
        const std::string text =
            item.textResource ? std::to_string(item.textResource) : RcString(item.text);
        rc += "    CONTROL " + text + ", " + std::to_string(item.id) + ", " +
              ClassOrdinal(item.className) + ", " + Hex(item.style, 8) + ", " +
              Numbers({item.x, item.y, item.cx, item.cy});
        if (extended) rc += ", " + Hex(item.exStyle, 8) + ", 0";  // no help id
        rc += "\n";
    }
    return rc + "END\n\n";
}

std::string StringTable() {
    std::string rc = "STRINGTABLE\nBEGIN\n";
    for (const auto table : {platform::ProgramStrings(), platform::LayerStrings()})
        for (const platform::StringResource& entry : table)
            rc += "    " + std::to_string(entry.id) + ", " + RcString(entry.text) + "\n";
    return rc + "END\n\n";
}

std::string ResourceScript(const platform::VersionRecord& record) {
    const WORD language = record.translationLanguage;
    std::string rc =
        "// Written by make_resource_rc from the program's tables; do not edit.\n"
        "#pragma code_page(65001)\n"
        "LANGUAGE " +
        Hex(language & 0x3FF, 2) + ", " + Hex(language >> 10, 2) + "\n\n";
    for (const platform::DialogTemplate& t : platform::DialogTemplates()) rc += Dialog(t);
    return rc + StringTable() + VersionInfo(record);
}

}  // namespace

int main(int argc, char** argv) {
    return res::WriteFromVersionRecord(argc, argv, 1, "<output .rc>", ResourceScript);
}
