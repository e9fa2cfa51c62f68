/*
 * Finds a string by id by scanning the program's registered table, then the layer's; the first
 * match wins, so a program entry shadows a layer entry with the same id.
 */
#include "platform/resources.h"

#include <utility>

#include "platform/internal/layer_strings.h"

namespace platform {
namespace {

// Empty until a table is registered, so lookups reach only the layer's table.
std::span<const StringResource> g_programStrings;

const char* Find(std::span<const StringResource> table, UINT nID) {
    for (const StringResource& entry : table) {
        if (entry.id == nID) return entry.text;
    }
    return nullptr;
}

}  // namespace

std::span<const StringResource> RegisterProgramStrings(std::span<const StringResource> table) {
    return std::exchange(g_programStrings, table);
}

const char* FindString(UINT nID) {
    if (const char* text = Find(g_programStrings, nID)) return text;
    return Find(LayerStrings(), nID);
}

}  // namespace platform
