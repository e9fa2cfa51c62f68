# The oldest Windows a program says it runs on, read back from its PE header
# (objdump -p): the subsystem and OS versions must both be the project's
# ZEMBRIK_WINDOWS_OLDEST, and the header must be the architecture's (PE32
# for i686, PE32+ for x86-64).
#   cmake -DOBJDUMP=... -DPROGRAM=x.exe -DOLDEST=6.1 -DPROCESSOR=i686|x86_64 -P PeHeader.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE header RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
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
if(faults)
  message(FATAL_ERROR "${PROGRAM}:${faults}")
endif()
