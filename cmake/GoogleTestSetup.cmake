# GoogleTest for the test programs: Debian's package in a native build; in a
# cross build (s390x, Windows) built from Debian's sources with the cross
# toolchain, under the same target names (GTest::gtest, GTest::gtest_main).
if(NOT TARGET GTest::gtest)
  if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
include(GoogleTest)

# A tree whose programs start slowly (32-bit Wine through qemu-i386, most of
# a minute a start: scripts/build-windows.sh turns this on there) runs each
# test program once, all its cases in one process, instead of one process a
# case. The call's TEST_FILTER, EXTRA_ARGS and PROPERTIES still apply; the
# timeout is the whole program's. ZEMBRIK_TEST_WHOLE_PROGRAMS_LEAVE_OUT
# names cases (a gtest filter's negative part) that such a tree cannot run.
option(ZEMBRIK_TEST_WHOLE_PROGRAMS "one CTest test per test program instead of per case" OFF)
set(ZEMBRIK_TEST_WHOLE_PROGRAMS_LEAVE_OUT "" CACHE STRING "cases the whole programs leave out")
if(ZEMBRIK_TEST_WHOLE_PROGRAMS)
  function(gtest_discover_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 arg ""
      "TEST_FILTER;DISCOVERY_MODE;DISCOVERY_TIMEOUT;WORKING_DIRECTORY;TEST_PREFIX;TEST_SUFFIX;TEST_LIST"
      "EXTRA_ARGS;PROPERTIES")
    set(name ${target})
    set(filter "${arg_TEST_FILTER}")
    if(filter)
      string(MAKE_C_IDENTIFIER "${filter}" suffix)
      string(APPEND name .${suffix})
    endif()
    set(leave_out "${ZEMBRIK_TEST_WHOLE_PROGRAMS_LEAVE_OUT}")
    if(leave_out AND filter MATCHES "-")  # a negative part already
      string(APPEND filter ":${leave_out}")
    elseif(leave_out)
      string(APPEND filter "-${leave_out}")
    endif()
    if(filter)
      set(filter "--gtest_filter=${filter}")
    endif()
    add_test(NAME ${name} COMMAND ${target} ${filter} ${arg_EXTRA_ARGS})
    if(arg_PROPERTIES)
      set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 1800)
  endfunction()
endif()
