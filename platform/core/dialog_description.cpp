// What a port is told of a dialog before it makes its windows: the template
// read once by the dialog manager's rules, in the layer's own terms.
#include "platform/core/codepage.h"
#include "platform/port.h"
#include "platform/core/internal/dialog_manager.h"
#include "platform/core/internal/geometry.h"
#include "platform/core/internal/icon_handle.h"
#include "platform/core/internal/window_handle.h"

namespace platform {
namespace {

// A null text gives an empty string instead of being converted.
std::string Utf8OrEmpty(const char* narrow) { return narrow ? NarrowToUtf8(narrow) : std::string(); }

// A text as shown and as a screen reader names it: without access-key marks
// ("&&" stands for an "&").
std::string WithoutAccessKeys(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    // A lone '&' is dropped and "&&" keeps one '&', so "Save && &Exit" shows as "Save & Exit"; a
    // final lone '&' is dropped too.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            shown += '&';
            ++i;
        }
    }
    return shown;
}

}  // namespace

// Only ASCII a–z are upper-cased; every other character is returned unchanged.
char32_t FoldAccessKey(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

char32_t AccessKeyOf(std::string_view narrow) {
    // Read as UTF-16 so a key beyond U+FFFF can be joined from its surrogate pair. The loop stops
    // before the last unit, so a final '&' marks nothing; with no mark the result is 0. In "&&Save
    // &As" the "&&" is skipped and 'A' is returned.
    const std::u16string text = Utf8ToUtf16(NarrowToUtf8(narrow));
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        char32_t c = text[i + 1];
        // A high surrogate followed by a low one is joined: D83D DE00 gives 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600. A lone high surrogate is returned as it is.
        if (c >= 0xD800 && c < 0xDC00 && i + 2 < text.size() && text[i + 2] >= 0xDC00 &&
            text[i + 2] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 2] - 0xDC00);
        return FoldAccessKey(c);
    }
    return 0;
}

namespace {

ControlKind KindOfItem(const DialogItemTemplate& item) {
    const std::string_view name = item.className;
    if (name == "Button") return ControlKind::PushButton;
    if (name == "Edit") return ControlKind::Edit;
    // Any other class, such as "Static", is a label unless its static type is SS_ICON.
    return (item.style & SS_TYPEMASK) == SS_ICON ? ControlKind::Icon : ControlKind::Label;
}

ControlDescription Describe(HWND window, const DialogItemTemplate& item, BaseUnits units, Size iconSize) {
    const DWORD style = item.style;
    ControlDescription control{};
    control.window = window;
    control.kind = KindOfItem(item);
    control.visible = (style & WS_VISIBLE) != 0;
    control.enabled = (style & WS_DISABLED) == 0;
    control.tabStop = (style & WS_TABSTOP) != 0;
    control.border = (style & WS_BORDER) != 0;
    // Position and size are mapped from dialog units with the dialog font's base units.
    control.rect = ToPort(DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units));
    const std::string text = Utf8OrEmpty(item.text);
    switch (control.kind) {
    case ControlKind::PushButton:
        // Only the exact BS_DEFPUSHBUTTON type counts, not any style that merely shares its bits.
        control.defaultButton = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        control.text = text;
        break;
    case ControlKind::Edit:
        control.readOnly = (style & ES_READONLY) != 0;
        // ES_AUTOHSCROLL: lines run past the right edge instead of wrapping.
        control.wrapsLines = (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL);
        control.verticalScrollBar = (style & WS_VSCROLL) != 0;
        control.horizontalScrollBar = (style & WS_HSCROLL) != 0;
        // An edit control's default tab stops: every 32 dialog units.
        control.tabWidth = MulDiv(32, units.cx, 4);
        control.text = text;
        break;
    case ControlKind::Label:
        // The desktop shows no access key of a static: its marks are taken out.
        control.text = (style & SS_NOPREFIX) ? text : WithoutAccessKeys(text);
        break;
    case ControlKind::Icon:
        // An icon control takes its icon's size at the mapped corner.
        control.icon = ProgramIcon(item.textResource);
        control.rect.right = control.rect.left + iconSize.cx;
        control.rect.bottom = control.rect.top + iconSize.cy;
        break;
    }
    // With no explicit name, the text without its marks is the name, even for a label whose
    // SS_NOPREFIX text keeps them on screen.
    control.accessibleName = item.accessibleName ? NarrowToUtf8(item.accessibleName) : WithoutAccessKeys(text);
    return control;
}

}  // namespace

DialogDescription DescribeDialog(HWND dialog, const DialogTemplate& tmpl) {
    Port& port = ThePort();
    DialogDescription description{};
    description.window = dialog;
    description.templateId = tmpl.id;
    description.caption = Utf8OrEmpty(tmpl.caption);
    description.face = Utf8OrEmpty(tmpl.faceName);
    description.pointSize = tmpl.pointSize;
    // The face and point size are measured by the port, and every item's pixels follow from these
    // base units.
    const BaseUnits units = BaseUnitsOf(port.MeasureFont(description.face, tmpl.pointSize));
    // Mapped from the origin, so right and bottom are the width and height; the template's x and y
    // are not used.
    const RECT size = DialogUnitsToPixels(0, 0, tmpl.cx, tmpl.cy, units);
    description.size = {size.right, size.bottom};
    // Both bits of WS_CAPTION (border and dialog frame) are needed for a title bar.
    description.titleBar = (tmpl.style & WS_CAPTION) == WS_CAPTION;
    description.windowMenu = (tmpl.style & WS_SYSMENU) != 0;
    // The minimize and maximize boxes exist only with a window menu.
    description.minimizeBox = description.windowMenu && (tmpl.style & WS_MINIMIZEBOX);
    description.maximizeBox = description.windowMenu && (tmpl.style & WS_MAXIMIZEBOX);
    description.resizable = (tmpl.style & WS_THICKFRAME) != 0;
    description.acceptsFiles = (tmpl.exStyle & WS_EX_ACCEPTFILES) != 0;
    // One icon size, queried once, serves every icon control.
    const Size iconSize = port.IconSize(nullptr);
    const std::span<const HWND> controls = dialog->controlHandles;
    // Items and handles are paired by index, up to the shorter list, so any extra item or handle
    // gets no description.
    for (std::size_t i = 0; i < tmpl.items.size() && i < controls.size(); ++i)
        description.controls.push_back(Describe(controls[i], tmpl.items[i], units, iconSize));
    return description;
}

}  // namespace platform
