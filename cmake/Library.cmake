# Velmora1.ocx, the self-registering component library that carries the
# control, built on the host runtime (runtime/).

# The resource compiler turns the toolbox bitmap and the version data into the
# library's resource table.
add_executable(velmora-rc library/ResourceCompiler.cpp)
target_link_libraries(velmora-rc PRIVATE velmora_runtime)

set(VELMORA_TOOLBOX_BITMAP ${PROJECT_SOURCE_DIR}/resources/toolbox.bmp)
set(VELMORA_VERSION_DATA ${PROJECT_SOURCE_DIR}/resources/version.json)
file(READ ${VELMORA_VERSION_DATA} velmora_version_text)
string(JSON velmora_file_version GET "${velmora_version_text}" FileVersion)
if(NOT velmora_file_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "resources/version.json says ${velmora_file_version}, the project is ${PROJECT_VERSION}")
endif()

set(VELMORA_RESOURCE_SOURCE ${PROJECT_BINARY_DIR}/library/Velmora1Resources.cpp)
add_custom_command(
  OUTPUT ${VELMORA_RESOURCE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/library
  COMMAND velmora-rc ${VELMORA_RESOURCE_SOURCE}
          bitmap:30000:${VELMORA_TOOLBOX_BITMAP} version:1:${VELMORA_VERSION_DATA}
  DEPENDS velmora-rc ${VELMORA_TOOLBOX_BITMAP} ${VELMORA_VERSION_DATA}
  COMMENT "Compiling the resources of Velmora1.ocx"
  VERBATIM)

add_library(velmora_ocx MODULE
  library/Velmora1Entry.cpp library/Velmora1Registration.cpp library/LibraryPath.cpp
  ${VELMORA_RESOURCE_SOURCE})
set_target_properties(velmora_ocx PROPERTIES
  OUTPUT_NAME Velmora1 PREFIX "" SUFFIX .ocx
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(velmora_ocx PRIVATE velmora_control velmora_runtime)
# Only the four entry points leave the library; the static libraries it
# carries were built with default visibility, so a version script hides them.
target_link_options(velmora_ocx PRIVATE
  -Wl,--version-script=${PROJECT_SOURCE_DIR}/library/Velmora1.map)
if(NOT VELMORA_SANITIZE)
  # Sanitized builds leave the sanitizer runtime to the loading program.
  target_link_options(velmora_ocx PRIVATE -Wl,--no-undefined)
endif()
set_property(TARGET velmora_ocx APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/library/Velmora1.map)
