// Dialog templates as data: the program's dialogs, registered by res/ and
// turned into windows by the layer's dialog manager.
#pragma once

#include <span>

#include "platform/core/types.h"

namespace platform {

struct DialogItemTemplate {
    const char* className;  // "Button", "Edit" or "Static"
    int id;
    const char* text;   // narrow; ignored when textResource is set
    UINT textResource;  // an icon resource by number (SS_ICON), else 0
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;                    // dialog units
    const char* accessibleName = nullptr;  // narrow; for controls whose text names nothing
};

// A standard template carries no extended styles, no help ids, and of its
// font only the size and the face; an extended one (DIALOGEX) all of them.
enum class DialogForm { Standard, Extended };

struct DialogTemplate {
    UINT id;
    DialogForm form;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;    // dialog units
    const char* caption;   // narrow
    const char* faceName;  // narrow
    int pointSize;
    std::span<const DialogItemTemplate> items;
    // The font's rest, in an extended template.
    WORD weight = FW_NORMAL;
    bool italic = false;
    BYTE charSet = DEFAULT_CHARSET;
};

// Replaces the program's template table.
// ... and returns the one it replaces.
std::span<const DialogTemplate> RegisterDialogTemplates(std::span<const DialogTemplate> table);
const DialogTemplate* FindDialogTemplate(UINT nID);
// The whole table, in its order (for the build's writer of resource scripts).
std::span<const DialogTemplate> DialogTemplates();

}  // namespace platform
