// Inside the core: what a window handle is. The core owns these records and
// every field of them; a port binds its desktop window through port.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/types.h"

class CWnd;
class CMenu;
namespace platform {
class PaintContext;
}

// A window: a dialog or one of its controls.
struct HWND__ {
    CWnd* wnd = nullptr;
    HWND__* dialog = nullptr;  // the dialog it belongs to, or is
    const char* className = "";  // a control's: "Button", "Edit" or "Static"
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    void* native = nullptr;  // the port's, bound with BindNative
    // A button's or a label's access key: the character after the "&" of its
    // text, ASCII letters in upper case (0: none).
    char32_t accessKey = 0;

    // A multi-line edit: the CString it shows, so that a text that only grew
    // at its end is appended instead of replaced.
    std::uint64_t shownLineage = 0;
    std::size_t shownLength = 0;
    // The text the program gave it since it was last brought up to date
    // (FlushWindowTexts): the whole text, or the tail to append. A handler
    // that adds a row per file then costs the control one update, not one per row.
    bool textPending = false;
    bool pendingReplaces = false;
    std::string pendingText;
    std::uint64_t pendingLineage = 0;
    std::size_t pendingLength = 0;

    // ---- A dialog's ----
    struct Control;
    std::vector<std::unique_ptr<Control>> controls;  // template order (dialog.cpp)
    std::vector<HWND__*> controlHandles;             // the same, as ports see them
    HICON icons[2] = {nullptr, nullptr};  // ICON_SMALL, ICON_BIG
    bool modal = false;   // in a modal run
    bool ending = false;  // EndDialog was called
    platform::PaintContext* paint = nullptr;  // while the desktop paints it
    // The window menu, made at the first GetSystemMenu or showing.
    std::unique_ptr<HMENU__> windowMenu;
    std::unique_ptr<CMenu> windowMenuObject;

    bool IsDialog() const { return dialog == this; }

    HWND__();  // dialog.cpp, where a control and a menu are complete
    HWND__(const HWND__&) = delete;
    HWND__& operator=(const HWND__&) = delete;
    ~HWND__();  // a window that goes is no longer waiting for its text
};

// A device context: the desktop's paint while a real paint is under way.
struct HDC__ {
    platform::PaintContext* paint = nullptr;
};

struct HBRUSH__ {
    std::uint32_t rgb;  // 0xRRGGBB
};

namespace platform {

// Each record is known while it lives (HWND__'s constructor and destructor),
// so that a window object's record is found without the window class: the
// record whose `wnd` is that object, or nullptr.
void RecordLives(HWND hWnd, bool lives);
HWND RecordOf(const CWnd* wnd);

inline bool IsClass(HWND hWnd, const char* name) {
    for (const char *a = hWnd->className, *b = name;; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b)) return false;
        if (*a == '\0') return true;
    }
}

}  // namespace platform
