/*
 * Keeps only the address of the registered version record, so the record must outlive its use, and
 * finds a string's value by exact key match, first entry first.
 */
#include "platform/core/version.h"

#include <cstring>

namespace platform {
namespace {

const VersionRecord* g_programVersion = nullptr;

}  // namespace

void RegisterProgramVersion(const VersionRecord& record) { g_programVersion = &record; }

const VersionRecord* ProgramVersion() { return g_programVersion; }

const char* FindVersionString(const VersionRecord& record, const char* key) {
    for (const VersionString& entry : record.strings) {
        if (std::strcmp(entry.key, key) == 0) return entry.value;
    }
    return nullptr;
}

}  // namespace platform
