# Cross build for 32-bit Windows with mingw-w64 (cmake/mingw-w64.cmake).
# Tests and benchmarks run under 32-bit Wine (wine32), whose loader is
# /usr/lib/wine/wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
# Large-address-aware: on 64-bit Windows a 32-bit process then has 4 GiB of
# address space instead of 2, so files of 1 GiB and more fit a buffer. The
# program keeps no pointer arithmetic that assumes addresses below 2 GiB.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--large-address-aware")
