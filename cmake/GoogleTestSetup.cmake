# GoogleTest for the test programs: Debian's package in a native build; in a
# cross build (s390x, Windows) built from Debian's sources with the cross
# toolchain, under the same target names (GTest::gtest, GTest::gtest_main).
if(NOT TARGET GTest::gtest)
  if(CMAKE_CROSSCOMPILING)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # On Windows the tests run on a thread of their own, so that a test
    # process ends with its main thread alone (tests/support/windows_gtest_main.cpp).
    if(WIN32)
      set_property(TARGET gtest_main PROPERTY SOURCES ${PROJECT_SOURCE_DIR}/tests/support/windows_gtest_main.cpp)
    endif()
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
include(GoogleTest)
