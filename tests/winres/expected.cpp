#include "tests/winres/expected.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/codepage.h"
#include "platform/version.h"

ExpectedVersion ProgramVersionRecord() {
    const platform::VersionRecord* record = platform::ProgramVersion();
    if (record == nullptr) {
        std::fprintf(stderr, "no version record registered\n");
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
        expected.strings.emplace_back(platform::NarrowToUtf8(entry.key), platform::NarrowToUtf8(entry.value));
    expected.translationLanguage = record->translationLanguage;
    expected.translationCodePage = record->translationCodePage;
    return expected;
}
