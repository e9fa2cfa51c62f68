# The program's resources on Windows, compiled by windres, all in the version
# record's language (Chinese, PRC):
#   - the dialog templates, the string table (the program's strings and the
#     layer's framework messages) and the VERSIONINFO, written from the same
#     tables the Linux program uses (res/*.cpp, platform/core/layer_strings.cpp) by
#     make_resource_rc, a program of the build machine (res/windows/host/);
#   - the icon IDI_APP: res/app_icon.xpm, the window's icon on Linux, and the
#     PNGs rendered from the vector icon (res/icon/) as an .ico of several
#     sizes (ImageMagick's convert, see ZEMBRIK_ICON_SIZES);
#   - the manifest res/windows/app.manifest as RT_MANIFEST 1.
#
#   include(cmake/WindowsResources.cmake)   # at file scope: it enables RC
#   zembrik_program_resources(<name>)       # the object library of them (res/)
#
# The tests of the built executable are tests/winres/'s.
#
# Run as a script it is the first of those tests, the import check:
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<program.exe> -P WindowsResources.cmake

# The DLLs a program may import: the Win32 API's own DLLs, in System32 on every
# Windows the manifest names (7 to 11), and the C runtime mingw-w64 links,
# msvcrt.dll or, in its UCRT flavour, the api-ms-win-crt-* sets and
# ucrtbase.dll (part of Windows 10 on; an update on 7 and 8.1). Anything else
# (libstdc++-6, libgcc_s_seh-1, libwinpthread-1: a link that is not static)
# would have to be shipped beside the program.
set(ZEMBRIK_SYSTEM_DLLS
    kernel32.dll user32.dll gdi32.dll comdlg32.dll comctl32.dll shell32.dll shlwapi.dll
    advapi32.dll ole32.dll oleaut32.dll uxtheme.dll version.dll imm32.dll msvcrt.dll ucrtbase.dll)

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
  execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
  set(imports "")
  set(foreign "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: *" "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" dll)
    list(APPEND imports ${dll})
    if(NOT dll IN_LIST ZEMBRIK_SYSTEM_DLLS AND NOT dll MATCHES "^api-ms-win-crt-[a-z0-9-]+\\.dll$")
      list(APPEND foreign ${dll})
    endif()
  endforeach()
  # Every Windows program imports kernel32: without it the table was not read.
  if(NOT "kernel32.dll" IN_LIST imports)
    message(FATAL_ERROR "no import of kernel32.dll found in ${PROGRAM}: ${imports}")
  endif()
  list(JOIN imports ", " shown)
  message(STATUS "${PROGRAM} imports ${shown}")
  if(foreign)
    list(JOIN foreign ", " shown)
    message(FATAL_ERROR "${PROGRAM} imports DLLs that are not the system's: ${shown}")
  endif()
  return()
endif()

if(WIN32)
  enable_language(RC)
endif()
get_filename_component(_zembrik_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

include(${CMAKE_CURRENT_LIST_DIR}/IconSizes.cmake)  # the .ico's images

# convert's arguments that make the icon's images, one per size: those of
# ZEMBRIK_ICON_VECTOR_SIZES the PNGs rendered from the vector icon (res/icon/,
# 32 bits a pixel, the 256 px one PNG), the others the XPM's own 32 x 32 (or a
# sample of it), palette images that keep its few colours at 4 bits a pixel
# (the 32 x 32 is the 16-colour image). The files the images come from go
# into <out_sources>.
function(_zembrik_icon_images out out_sources)
  set(images ${_zembrik_root}/res/app_icon.xpm)
  set(sources ${_zembrik_root}/res/app_icon.xpm)
  foreach(size IN LISTS ZEMBRIK_ICON_SIZES)
    if(size IN_LIST ZEMBRIK_ICON_VECTOR_SIZES)
      set(png ${_zembrik_root}/res/icon/zembrikmd5-${size}.png)
      list(APPEND images "(" ${png} ")")
      list(APPEND sources ${png})
    else()
      list(APPEND images "(" -clone 0 -sample ${size}x${size} -type PaletteAlpha ")")
    endif()
  endforeach()
  set(${out} ${images} -delete 0 PARENT_SCOPE)
  set(${out_sources} ${sources} PARENT_SCOPE)
endfunction()

# The program's tables (templates, strings, version record) and the layer's
# string table, with what reads them (the core's lookups and code page), as an
# object library: for make_resource_rc and for the test that reads the
# resources back out of the executable.
function(zembrik_resource_tables name)
  set(root ${_zembrik_root})
  add_library(${name} OBJECT
    ${root}/res/dialogs.cpp ${root}/res/strings.cpp ${root}/res/version.cpp
    ${root}/platform/core/dlgtemplate.cpp ${root}/platform/core/resources.cpp ${root}/platform/core/layer_strings.cpp
    ${root}/platform/core/version.cpp ${root}/platform/core/codepage.cpp ${root}/platform/core/gb18030_tables.cpp)
  target_include_directories(${name} PUBLIC ${root})
  # The program's own sources, compiled as the program compiles them: a file
  # at a time (each keeps its tables in an unnamed namespace).
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  zembrik_narrow_text(${name})
endfunction()

# A project of programs the build machine runs, built beside the cross build
# by the host's own compiler (ExternalProject): source its folder, binary the
# build folder; further arguments go to ExternalProject_Add.
function(zembrik_host_project name source binary)
  find_program(ZEMBRIK_HOST_CXX NAMES g++ c++ REQUIRED
               DOC "The build machine's C++ compiler, for programs the Windows build runs")
  include(ExternalProject)
  ExternalProject_Add(${name}
    SOURCE_DIR ${source}
    BINARY_DIR ${binary}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ZEMBRIK_HOST_CXX} -DCMAKE_BUILD_TYPE=Release
    BUILD_ALWAYS ON  # its own build decides whether anything changed
    INSTALL_COMMAND ""
    LOG_CONFIGURE ON LOG_BUILD ON LOG_OUTPUT_ON_FAILURE ON
    ${ARGN})
endfunction()

# make_resource_rc, built once per build tree by the host's compiler. It is a
# program of its own, not one run under Wine through the cross build's
# emulator: the build then needs no Wine prefix, no wineserver and no display,
# and the tables are compiled from the same sources with the same narrow
# charset, so their bytes are the program's.
function(_zembrik_host_tools out_tool)
  set(tools ${PROJECT_BINARY_DIR}/host-tools)
  set(${out_tool} ${tools}/make_resource_rc PARENT_SCOPE)
  if(TARGET zembrik_host_tools)
    return()
  endif()
  zembrik_host_project(zembrik_host_tools ${_zembrik_root}/res/windows/host ${tools}
                       BUILD_BYPRODUCTS ${tools}/make_resource_rc)
endfunction()

# The object library <name> of the program's resources. Whatever links res/
# on Windows gets them (res adds them as interface sources), so the program
# and its tests load the same dialogs, strings and icon by id.
function(zembrik_program_resources name)
  if(NOT WIN32)
    message(FATAL_ERROR "zembrik_program_resources: not a Windows build")
  endif()
  set(root ${_zembrik_root})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name})
  find_program(ZEMBRIK_CONVERT convert REQUIRED DOC "ImageMagick's convert, for the program's .ico")
  _zembrik_host_tools(make_resource_rc)

  # ImageMagick writes the 256 px image as PNG.
  set(icon ${dir}/app.ico)
  _zembrik_icon_images(images image_sources)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${ZEMBRIK_CONVERT} ${images} ${icon}
    DEPENDS ${image_sources}
    COMMENT "Converting the program's icon to an .ico" VERBATIM)
  set(tables_rc ${dir}/tables.rc)
  add_custom_command(OUTPUT ${tables_rc}
    COMMAND ${make_resource_rc} ${tables_rc}
    DEPENDS zembrik_host_tools ${make_resource_rc}
    COMMENT "Writing the dialogs, strings and VERSIONINFO from the program's tables")
  set(manifest ${root}/res/windows/app.manifest)
  configure_file(${root}/res/windows/app.rc.in ${dir}/app.rc @ONLY)

  # The resources are an object library of their own, so that none of the
  # program's compile options (-Wall, which windres refuses) or definitions
  # reach windres.
  add_library(${name} OBJECT ${dir}/app.rc ${tables_rc} ${icon})
  set_property(TARGET ${name} PROPERTY COMPILE_OPTIONS "")
  set_source_files_properties(${tables_rc} PROPERTIES HEADER_FILE_ONLY ON)
  set_source_files_properties(${dir}/app.rc PROPERTIES
    OBJECT_DEPENDS "${tables_rc};${icon};${manifest};${root}/res/resource.h")
endfunction()
