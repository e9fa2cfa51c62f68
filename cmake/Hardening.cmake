# Hardening of every build, as a distribution builds its own packages: stack
# protector, fortified libc calls, read-only relocations bound at start-up on
# Linux, control-flow protection on x86. Debug and sanitizer builds leave out
# only _FORTIFY_SOURCE: it needs optimisation, and AddressSanitizer checks the
# same calls more closely itself.
#
# Linux takes Debian's flags from dpkg-buildflags (every hardening feature), so
# the package follows the distribution; its -g, -O and path-mapping flags stay
# the project's own. Where dpkg-buildflags is missing, or gives a flag older
# releases lack (-fcf-protection, -fstack-clash-protection on x86, as newer
# Debian releases add), the same flags are added here. Windows (mingw-w64):
# the stack protector and fortified calls come from GCC's libssp, linked
# statically like the rest of the runtime; the PE flags (ASLR, DEP, high-entropy
# ASLR) are the linker's defaults, read back by cmake/PeHeader.cmake.
set(hardening_compile "")
set(hardening_link "")
set(fortify "")

if(WIN32)
  set(hardening_compile -fstack-protector-strong -Wformat -Werror=format-security)
  set(hardening_link -fstack-protector-strong)
  set(fortify -D_FORTIFY_SOURCE=2)
elseif(NOT CMAKE_CROSSCOMPILING)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                              ${DPKG_BUILDFLAGS} --get ${kind}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      foreach(flag IN LISTS flags)
        if(flag MATCHES "^-D_FORTIFY_SOURCE=")
          set(fortify ${flag})
        elseif(flag MATCHES "^-Wl,")
          list(APPEND hardening_link ${flag})
        elseif(NOT flag MATCHES "^(-g.*|-O.*|-f(file|debug|macro)-prefix-map=.*)$")
          list(APPEND hardening_compile ${flag})
        endif()
      endforeach()
    endforeach()
  else()
    set(hardening_compile -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_link -Wl,-z,relro -Wl,-z,now)
    set(fortify -D_FORTIFY_SOURCE=2)
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    foreach(flag -fcf-protection -fstack-clash-protection)
      if(NOT flag IN_LIST hardening_compile)
        list(APPEND hardening_compile ${flag})
      endif()
    endforeach()
  endif()
endif()

if(ZEMBRIK_SANITIZE)
  set(fortify "")
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${hardening_compile}>")
if(fortify)
  add_compile_options("$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<NOT:$<CONFIG:Debug>>>:${fortify}>")
endif()
add_link_options(${hardening_link})
message(STATUS "Hardening: ${hardening_compile} ${fortify} ${hardening_link}")
