/*
 * Converts the platform layer's version record, dialog templates and strings into the
 * standard-type expectations that check_tables.cpp compares against. Each function builds a fresh
 * result on every call, and narrow texts are turned into UTF-8 through NarrowToUtf8. The dialog
 * expectations follow the decoder's conventions for fields the tables do not carry.
 */
#include "tests/winres/expected.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/codepage.h"
#include "platform/core/dlgtemplate.h"
#include "platform/core/internal/layer_strings.h"
#include "platform/core/resources.h"
#include "platform/core/version.h"

ExpectedVersion ProgramVersionRecord() {
    const platform::VersionRecord* record = platform::ProgramVersion();
    if (record == nullptr) {
        std::fprintf(stderr, "no version record registered\n");
        // Exits with status 2, since nothing can be checked without the record.
        std::exit(2);
    }
    ExpectedVersion expected{};
    std::copy_n(record->fileVersion, 4, expected.fileVersion);
    std::copy_n(record->productVersion, 4, expected.productVersion);
    expected.fileFlagsMask = record->fileFlagsMask;
    expected.fileFlags = record->fileFlags;
    expected.fileOS = record->fileOS;
    expected.fileType = record->fileType;
    expected.fileSubtype = record->fileSubtype;
    expected.blockName = record->blockName;
    for (const platform::VersionString& entry : record->strings)
        expected.strings.emplace_back(platform::NarrowToUtf8(entry.key),
                                      platform::NarrowToUtf8(entry.value));
    expected.translationLanguage = record->translationLanguage;
    expected.translationCodePage = record->translationCodePage;
    return expected;
}

namespace {

ExpectedText ClassOf(const char* className) {
    const std::string name = className;
    // Any name other than Button or Edit maps to 0x82, so an item of any other class is expected
    // as Static.
    return {{}, static_cast<std::uint16_t>(name == "Button" ? 0x80 : name == "Edit" ? 0x81 : 0x82)};
}

}  // namespace

std::vector<ExpectedDialog> ProgramDialogs() {
    std::vector<ExpectedDialog> dialogs;
    for (const platform::DialogTemplate& t : platform::DialogTemplates()) {
        const bool extended = t.form == platform::DialogForm::Extended;
        // The help id, menu and class are expected as zero or empty, and a null caption as an
        // empty string. A standard template's weight, italic and character set are expected as 0,
        // which is what ReadDialog leaves them as.
        ExpectedDialog d{static_cast<std::uint16_t>(t.id),
                         extended,
                         0,
                         t.exStyle,
                         t.style,
                         t.x,
                         t.y,
                         t.cx,
                         t.cy,
                         {},
                         {},
                         {platform::NarrowToUtf8(t.caption ? t.caption : "")},
                         static_cast<std::uint16_t>(t.pointSize),
                         extended ? t.weight : WORD{0},
                         static_cast<std::uint8_t>(extended && t.italic),
                         extended ? t.charSet : BYTE{0},
                         platform::NarrowToUtf8(t.faceName),
                         {}};
        for (const platform::DialogItemTemplate& item : t.items) {
            ExpectedText text{platform::NarrowToUtf8(item.text ? item.text : "")};
            // A nonzero text resource replaces the text with that ordinal.
            if (item.textResource) text = {{}, static_cast<std::uint16_t>(item.textResource)};
            // A standard template keeps a control's id in 16 bits.
            const std::int32_t id = extended ? item.id : static_cast<std::int16_t>(item.id);
            // Help id and creation-data size are expected to be 0.
            d.controls.push_back({0, item.exStyle, item.style, item.x, item.y, item.cx, item.cy, id,
                                  ClassOf(item.className), text, 0});
        }
        dialogs.push_back(std::move(d));
    }
    return dialogs;
}

std::vector<std::pair<std::uint16_t, std::string>> ProgramStringTable() {
    std::vector<std::pair<std::uint16_t, std::string>> table;
    // The program's strings come first, then the layer's, and ids are cut to 16 bits.
    for (const auto strings : {platform::ProgramStrings(), platform::LayerStrings()})
        for (const platform::StringResource& entry : strings)
            table.emplace_back(static_cast<std::uint16_t>(entry.id),
                               platform::NarrowToUtf8(entry.text));
    return table;
}
