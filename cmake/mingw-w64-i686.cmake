# Cross build for 32-bit Windows with mingw-w64 (cmake/mingw-w64.cmake).
# Tests and benchmarks run under 32-bit Wine (wine32), whose loader is
# /usr/lib/wine/wine.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine)
