# Cross build for 64-bit Windows with mingw-w64 (cmake/mingw-w64.cmake).
# Tests and benchmarks run under Wine (scripts/test-windows.sh sets its prefix)
# with the 64-bit loader itself: once 32-bit Wine is installed, `wine` is the
# 32-bit loader and runs a 64-bit program as another process.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
