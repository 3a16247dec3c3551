# The Qt widget works through velmora::Bar alone: no file of it includes the
# control's headers, or a host interface other than the host's error type.
#   cmake -DSOURCE_DIR=DIR -P QtWidgetIncludes.cmake
file(GLOB_RECURSE files ${SOURCE_DIR}/widgets/qt/*.cpp ${SOURCE_DIR}/widgets/qt/*.h
     ${SOURCE_DIR}/include/velmora1/qt/*.h)
foreach(file ${files})
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line ${includes})
    if(line MATCHES "[\"<](core|layout|render|input)/" OR
       (line MATCHES "velmora1/host/" AND NOT line MATCHES "velmora1/host/HostError\\.h"))
      message(FATAL_ERROR "${file} reaches past the bar: ${line}")
    endif()
  endforeach()
endforeach()
message(STATUS "the Qt widget includes nothing of the control")
