# Run by `cmake --install` once the headers are copied: an installed header
# names the headers it needs as <velmora1/...>, so that a consumer needs only
# the prefix's include folder on its path, as for any other library.
#   VELMORA_HEADER_ROOT  the installed include/velmora1 folder
file(GLOB_RECURSE velmora_installed_headers "${VELMORA_HEADER_ROOT}/*.h")
foreach(header ${velmora_installed_headers})
  file(READ "${header}" text)
  string(REGEX REPLACE "#include \"((core|hostkit|files|raster|forms|hosts|runtime|layout|render|input|bar)/[^\"]*)\"" "#include <velmora1/\\1>" rewritten "${text}")
  if(NOT rewritten STREQUAL text)
    file(WRITE "${header}" "${rewritten}")
  endif()
endforeach()
