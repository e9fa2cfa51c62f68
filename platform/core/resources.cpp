/*
 * Holds the program's registered string table in one global span and looks strings up by id with a
 * linear scan; the first matching entry wins, and an unknown id gives nullptr.
 */
#include "platform/core/resources.h"

#include <utility>

namespace platform {
namespace {
std::span<const StringResource> g_programStrings;
}

std::span<const StringResource> RegisterProgramStrings(std::span<const StringResource> table) {
    return std::exchange(g_programStrings, table);
}

std::span<const StringResource> ProgramStrings() { return g_programStrings; }

const char* FindString(std::span<const StringResource> table, UINT nID) {
    for (const StringResource& entry : table) {
        if (entry.id == nID) return entry.text;
    }
    return nullptr;
}

}  // namespace platform
