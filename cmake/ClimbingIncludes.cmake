# Refuses an include that climbs out of its folder ("../host/...") in the
# sources and headers of the given folders: such a path would reach past a
# staged include folder. Included while configuring, and run as a test:
#   cmake -DSOURCE_DIR=DIR "-DFOLDERS=core|layout" -P ClimbingIncludes.cmake
function(velmora_refuse_climbing_includes root)
  foreach(folder ${ARGN})
    file(GLOB files ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
    foreach(file ${files})
      file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
      if(climbing)
        message(FATAL_ERROR "${file} includes a header by a path that climbs out of its folder: ${climbing}")
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" folders "${FOLDERS}")
  velmora_refuse_climbing_includes(${SOURCE_DIR} ${folders})
  message(STATUS "no file of ${folders} includes a header by a climbing path")
endif()
