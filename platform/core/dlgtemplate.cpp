/*
 * Holds one process-wide template table: registering swaps in a new table and returns the old one,
 * and lookup scans it in order, so the first of duplicate ids wins.
 */
#include "platform/core/dlgtemplate.h"

#include <utility>

namespace platform {
namespace {
std::span<const DialogTemplate> g_templates;
}

std::span<const DialogTemplate> RegisterDialogTemplates(std::span<const DialogTemplate> table) {
    return std::exchange(g_templates, table);
}

std::span<const DialogTemplate> DialogTemplates() { return g_templates; }

const DialogTemplate* FindDialogTemplate(UINT nID) {
    for (const DialogTemplate& t : g_templates)
        if (t.id == nID) return &t;
    return nullptr;
}

}  // namespace platform
