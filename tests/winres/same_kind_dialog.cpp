// The start-up yardstick of the program's kind on Windows: the program's own
// main template, with its manifest (version 6 of the common controls), shown
// by a dialog procedure that does nothing, so the same screen with none of the
// program behind it. bench/startup_wine.sh measures the program against it
// beside the empty dialog.
#include <windows.h>
#include <commctrl.h>

#include "res/resource.h"
#include "tests/winres/bare_dialog.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, BareDialogProc, 0));
}
