// The process entry point of programs built on the layer with the Win32 port
// (GUI subsystem): the program defines only its global application object.
#include <windows.h>

#include "platform/win32/entry.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return platform::win32::RunProgram(); }
