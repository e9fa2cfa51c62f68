// Inside the core: the dialog manager's rules that more than one file of the
// core uses (dialog.cpp, dialog_description.cpp, wnd.cpp); the access-key
// rules are dialog_description.cpp's, beside the texts shown without their marks.
#pragma once

#include <string_view>

#include "platform/core/dlgtemplate.h"
#include "platform/core/types.h"

namespace platform {
struct DialogDescription;
struct FontMeasures;
}  // namespace platform

namespace platform {

// Dialog base units of a font: its average letter width and line height.
struct BaseUnits {
    int cx;
    int cy;
};
// The average of the 52 letters' widths, rounded to the nearest pixel, as the
// dialog manager takes it.
BaseUnits BaseUnitsOf(FontMeasures font);

// MulDiv(v, base, div): rounded half away from zero, as the dialog manager does.
int MulDiv(int v, int base, int div);
// A rectangle in dialog units, in pixels for these base units: its corners
// are mapped one by one.
RECT DialogUnitsToPixels(int x, int y, int cx, int cy, BaseUnits units);
// Where a window of this size opens: centred over `over`, then moved as
// little as needed to lie within the work area.
POINT CentredPosition(SIZE window, const RECT& over, const RECT& workArea);
// The access key a control's narrow text marks: the character after its first
// "&" that is not "&&", ASCII letters in upper case; 0 when none.
char32_t AccessKeyOf(std::string_view narrow);
// A typed character as access keys are compared: ASCII letters in upper case.
char32_t FoldAccessKey(char32_t character);
// The dialog as the port makes it: the template read by the dialog manager's
// rules, its texts as UTF-8, its controls' rectangles in the port's pixels.
DialogDescription DescribeDialog(HWND dialog, const DialogTemplate& tmpl);

}  // namespace platform
