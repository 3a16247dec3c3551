# cmake -DCOMPILER=CXX -DINCLUDES=DIR|DIR... -DHEADER=PATH -DREACHABLE=yes|no -DWORK=DIR -P IncludeProbe.cmake
# Compiles a file holding only #include "HEADER" with the given include
# folders (and no others). With REACHABLE it must compile; without, it must
# fail because HEADER is not found, not for any other reason.
string(REPLACE "|" ";" includes "${INCLUDES}")
set(flags "")
foreach(dir ${includes})
  list(APPEND flags -I${dir})
endforeach()

string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(probe ${WORK}/probe_${stem}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${probe}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(REACHABLE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} should build from the control, but:\n${out}")
  endif()
  message(STATUS "${HEADER} builds from the control")
  return()
endif()
string(REGEX MATCH "${HEADER}[:']* (: )?(No such file|file not found)" missing "${out}")
if(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} is reachable from the control's include path:\n${includes}")
elseif(NOT missing)
  message(FATAL_ERROR "${HEADER} did not build for another reason than being out of reach:\n${out}")
endif()
message(STATUS "${HEADER} is out of the control's reach")
