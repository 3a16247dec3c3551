# Shows that FloorIncludes.cmake catches a broken seam: plants one file with
# one include in an otherwise empty tree and runs the check on it. A refused
# include must fail the check, naming the file; an allowed one must pass.
#   cmake -DCHECK=FloorIncludes.cmake -DWORK=DIR -DFILE=PATH "-DINCLUDE=<velmora1/X.h>"
#         -DREFUSED=yes|no -P PlantedInclude.cmake
string(MAKE_C_IDENTIFIER "${FILE}_${INCLUDE}" stem)
set(tree ${WORK}/planted_${stem})
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/${FILE} "#include ${INCLUDE}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE ${tree})

if(REFUSED)
  if(result EQUAL 0)
    message(FATAL_ERROR "${FILE} including ${INCLUDE} passed the floor check:\n${out}")
  endif()
  string(FIND "${out}" "${FILE}: #include ${INCLUDE}" named)
  if(named EQUAL -1)
    message(FATAL_ERROR "the floor check failed without naming ${FILE}:\n${out}")
  endif()
  message(STATUS "refused, as it should be:\n${out}")
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${FILE} including ${INCLUDE} was refused:\n${out}")
endif()
