// CCmdTarget: the root of every message map, and the lookup along the chain.
#include "platform/core/msgmap.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    // A null base-map getter marks the root, so the chain walk stops here.
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, WPARAM wParam) {
    // The walk goes from the most derived map to its bases, and the first match returns, so a
    // derived class's entry hides its base's.
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage != message) continue;
            // A WM_COMMAND entry must also match the notification code in the high word and the id
            // in the low word: wParam 0x00010064 matches nCode 1, nID 100.
            if (message == WM_COMMAND && (e->nCode != HIWORD(wParam) || e->nID != LOWORD(wParam))) continue;
            return e;
        }
    }
    return nullptr;
}
