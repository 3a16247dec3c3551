# cmake --install: the public headers, the static libraries, Velmora1.ocx, a
# CMake package (find_package(Velmora1) gives Velmora1::control and friends)
# and a pkg-config file, all relocatable to any prefix.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELMORA_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/velmora1)
set(VELMORA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velmora1)
set(VELMORA_OCX_DIR ${CMAKE_INSTALL_LIBDIR}/velmora1)

# The headers keep their folders, so that consumers include them as the
# sources do ("core/ctlScrollbar.h").
install(DIRECTORY ${PROJECT_SOURCE_DIR}/core/ DESTINATION ${VELMORA_INCLUDE_DIR}/core
        FILES_MATCHING PATTERN "*.h")
# The X11 host is an application of its own, not part of the package.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/host/ DESTINATION ${VELMORA_INCLUDE_DIR}/host
        FILES_MATCHING PATTERN "*.h" PATTERN "x11" EXCLUDE)

set(VELMORA_INSTALLED_TARGETS
    velmora_interfaces velmora_raster velmora_headless velmora_host velmora_control velmora_runtime)
set_target_properties(velmora_interfaces PROPERTIES EXPORT_NAME interfaces)
set_target_properties(velmora_raster PROPERTIES EXPORT_NAME raster)
set_target_properties(velmora_headless PROPERTIES EXPORT_NAME headless)
set_target_properties(velmora_host PROPERTIES EXPORT_NAME host)
set_target_properties(velmora_control PROPERTIES EXPORT_NAME control)
set_target_properties(velmora_runtime PROPERTIES EXPORT_NAME runtime)
set_target_properties(velmora_ocx PROPERTIES EXPORT_NAME ocx)
foreach(target ${VELMORA_INSTALLED_TARGETS})
  # The headers need C++20; consumers get it with the target.
  target_compile_features(${target} INTERFACE cxx_std_20)
endforeach()

install(TARGETS ${VELMORA_INSTALLED_TARGETS} EXPORT Velmora1Targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${VELMORA_INCLUDE_DIR})
install(TARGETS velmora_ocx EXPORT Velmora1Targets LIBRARY DESTINATION ${VELMORA_OCX_DIR})

install(EXPORT Velmora1Targets NAMESPACE Velmora1:: DESTINATION ${VELMORA_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/Velmora1Config.cmake.in
  ${PROJECT_BINARY_DIR}/Velmora1Config.cmake INSTALL_DESTINATION ${VELMORA_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/Velmora1ConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/Velmora1Config.cmake ${PROJECT_BINARY_DIR}/Velmora1ConfigVersion.cmake
        DESTINATION ${VELMORA_PACKAGE_DIR})

# pkg-config finds the prefix from where the .pc file lies, so the installed
# tree can move.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(VELMORA_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
else()
  file(RELATIVE_PATH velmora_pc_up /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
  string(REGEX REPLACE "/$" "" velmora_pc_up "${velmora_pc_up}")
  set(VELMORA_PC_PREFIX "\${pcfiledir}/${velmora_pc_up}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora1.pc.in ${PROJECT_BINARY_DIR}/velmora1.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velmora1.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
