// Writes the program's AppStream metainfo from its version record: the version
// from the record's fixed part, the names and texts from its string block.
//   make_metainfo <output file> <release date YYYY-MM-DD>
#include <iconv.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/core/version.h"
#include "res/version_writer.h"

namespace {

// The record's narrow (GB18030) text as UTF-8, escaped for XML.
std::string XmlText(const char* narrow) {
    // Each call opens its own converter and closes it before any throw below.
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    // Four output bytes per input byte is enough: a GB18030 character of 1, 2 or 4 bytes becomes
    // at most 1, 3 or 4 UTF-8 bytes.
    std::string in(narrow), utf8(in.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = utf8.data();
    size_t inLeft = in.size(), outLeft = utf8.size();
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // iconv returns -1 on an invalid or incomplete sequence; the message carries the unconverted
    // text.
    if (done == static_cast<size_t>(-1)) throw std::runtime_error(std::string("not GB18030: ") + narrow);
    // outLeft counts the unused tail, so this trims the string to what was written.
    utf8.resize(utf8.size() - outLeft);

    std::string xml;
    // Bytes of multibyte UTF-8 sequences are all 0x80 or above and never match these ASCII cases.
    for (char c : utf8) {
        switch (c) {
            case '&': xml += "&amp;"; break;
            case '<': xml += "&lt;"; break;
            case '>': xml += "&gt;"; break;
            default: xml += c;
        }
    }
    return xml;
}

// A missing key throws with the key's name, so no metainfo is written with an empty field.
std::string Text(const platform::VersionRecord& record, const char* key) {
    const char* value = platform::FindVersionString(record, key);
    if (value == nullptr) throw std::runtime_error(std::string("version record lacks ") + key);
    return XmlText(value);
}

// The metainfo of the record; the release date as YYYY-MM-DD.
std::string Metainfo(const platform::VersionRecord& record, const std::string& releaseDate) {
    const WORD* v = record.productVersion;
    const std::string version = std::to_string(v[0]) + "." + std::to_string(v[1]) + "." +
                                std::to_string(v[2]) + "." + std::to_string(v[3]);
    const std::string binary = Text(record, "InternalName");

    return
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<component type=\"desktop-application\">\n"
        "  <id>org.zembrik.ZembrikMD5</id>\n"
        "  <metadata_license>CC0-1.0</metadata_license>\n"
        "  <project_license>MIT</project_license>\n"
        "  <name>" + Text(record, "ProductName") + "</name>\n"
        "  <name xml:lang=\"zh_CN\">" + Text(record, "FileDescription") + "</name>\n"
        "  <summary>" + Text(record, "Comments") + "</summary>\n"
        "  <developer_name>" + Text(record, "CompanyName") + "</developer_name>\n"
        "  <description>\n"
        "    <p>" + Text(record, "FileDescription") + "：" + Text(record, "Comments") + "。</p>\n"
        "    <p>" + Text(record, "LegalTrademarks") + "。</p>\n"
        "  </description>\n"
        "  <launchable type=\"desktop-id\">org.zembrik.ZembrikMD5.desktop</launchable>\n"
        "  <icon type=\"stock\">org.zembrik.ZembrikMD5</icon>\n"
        "  <categories>\n"
        "    <category>Utility</category>\n"
        "  </categories>\n"
        "  <provides>\n"
        "    <binary>" + binary + "</binary>\n"
        "  </provides>\n"
        "  <content_rating type=\"oars-1.1\"/>\n"
        "  <releases>\n"
        "    <release version=\"" + version + "\" date=\"" + releaseDate + "\"/>\n"
        "  </releases>\n"
        "</component>\n";
}

}  // namespace

// argv[2], the release date, goes into the release element as written.
int main(int argc, char** argv) {
    return res::WriteFromVersionRecord(argc, argv, 2, "<output> <release date>",
                                       [&](const platform::VersionRecord& record) {
                                           return Metainfo(record, argv[2]);
                                       });
}
