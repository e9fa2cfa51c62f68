// The start-up yardstick on Windows: the least a Win32 program does to show
// one empty dialog, from a template in memory and with no resources.
// bench/startup_wine.sh measures the program against it.
#include <windows.h>

#include "tests/winres/bare_dialog.h"

namespace {

// A DLGTEMPLATE followed by its variable part: no menu, the default class, a title.
struct alignas(DWORD) EmptyDialog {
    DLGTEMPLATE header;
    WORD menu = 0;
    WORD windowClass = 0;
    wchar_t title[15] = L"minimal dialog";
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    EmptyDialog dialog{};
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    dialog.header.cx = 200;
    dialog.header.cy = 100;
    return static_cast<int>(DialogBoxIndirectParamW(instance, &dialog.header, nullptr, BareDialogProc, 0));
}
