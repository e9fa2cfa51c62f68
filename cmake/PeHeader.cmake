# What a program's PE header says, read back (objdump -p): the oldest Windows
# it runs on (the subsystem and OS versions must both be the project's
# ZEMBRIK_WINDOWS_OLDEST), the architecture's header (PE32 for i686, PE32+
# for x86-64), large-address-aware (a 32-bit program then has 4 GiB of
# address space on 64-bit Windows, not 2), the hardening: ASLR (with 64-bit
# addresses on x86-64) and DEP, the stack protector and fortified calls linked
# in (their symbols), and no link time (a zero time stamp), so that a build of
# the same sources gives the same file.
#   cmake -DOBJDUMP=... -DPROGRAM=x.exe -DOLDEST=6.1 -DPROCESSOR=i686|x86_64 -P PeHeader.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE header RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
execute_process(COMMAND ${OBJDUMP} -t ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -t ${PROGRAM} failed")
endif()

function(header_field name out)
  if(NOT header MATCHES "\n${name}[ \t]+([0-9a-fA-F]+)")
    message(FATAL_ERROR "${PROGRAM}: no ${name} in its PE header")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

set(faults "")
foreach(kind Subsystem OSystem)
  header_field(Major${kind}Version major)
  header_field(Minor${kind}Version minor)
  if(NOT "${major}.${minor}" STREQUAL OLDEST)
    string(APPEND faults "\n  ${kind} version ${major}.${minor}, expected ${OLDEST}")
  endif()
endforeach()
header_field(Magic magic)
set(expected_magic 010b)  # PE32
if(PROCESSOR STREQUAL x86_64)
  set(expected_magic 020b)  # PE32+
endif()
if(NOT magic STREQUAL expected_magic)
  string(APPEND faults "\n  optional header magic ${magic}, expected ${expected_magic} for ${PROCESSOR}")
endif()
# The characteristics' flags, one a line under their value.
if(NOT header MATCHES "\nCharacteristics[ \t]+0x[0-9a-fA-F]+\n((\t[^\n]*\n)*)")
  message(FATAL_ERROR "${PROGRAM}: no Characteristics in its PE header")
endif()
if(NOT CMAKE_MATCH_1 MATCHES "\tlarge address aware\n")
  string(APPEND faults "\n  not large address aware")
endif()
if(NOT header MATCHES "\nDllCharacteristics[ \t]+[0-9a-fA-F]+\n((\t[^\n]*\n)*)")
  message(FATAL_ERROR "${PROGRAM}: no DllCharacteristics in its PE header")
endif()
set(dll_flags "${CMAKE_MATCH_1}")
set(expected_flags DYNAMIC_BASE NX_COMPAT)
if(PROCESSOR STREQUAL x86_64)
  list(APPEND expected_flags HIGH_ENTROPY_VA)
endif()
foreach(flag IN LISTS expected_flags)
  if(NOT dll_flags MATCHES "\t${flag}\n")
    string(APPEND faults "\n  no ${flag} among its DllCharacteristics")
  endif()
endforeach()
# objdump shows the time stamp as a date: a zero stamp is the epoch's.
if(NOT header MATCHES "\nTime/Date[ \t]+([^\n]*)\n")
  message(FATAL_ERROR "${PROGRAM}: no Time/Date in its PE header")
endif()
if(NOT CMAKE_MATCH_1 MATCHES "^(Thu Jan  1 00:00:00 1970|0+)$")
  string(APPEND faults "\n  a link time in its header (Time/Date ${CMAKE_MATCH_1})")
endif()
foreach(symbol __stack_chk_fail __stack_chk_guard __memcpy_chk)
  if(NOT symbols MATCHES "[ \t]_?${symbol}\n")
    string(APPEND faults "\n  no ${symbol}: built without the stack protector or fortified calls")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${PROGRAM}:${faults}")
endif()
