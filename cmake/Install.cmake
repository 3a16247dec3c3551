# cmake --install: the public headers, the static libraries, Velmora1.ocx, a
# CMake package (find_package(Velmora1) gives Velmora1::app and friends)
# and pkg-config files, all relocatable to any prefix.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELMORA_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/velmora1)
set(VELMORA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velmora1)
set(VELMORA_OCX_DIR ${CMAKE_INSTALL_LIBDIR}/velmora1)
set(VELMORA_SKINS_DIR ${CMAKE_INSTALL_DATADIR}/velmora1/skins)

# The demo skins, a folder velmora::Skin::FromFolder reads.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/skins/ DESTINATION ${VELMORA_SKINS_DIR}
        FILES_MATCHING PATTERN "*.png" PATTERN "*.json")

# include/velmora1/ is the installed include tree, copied as it is: the
# application layer (<velmora1/Bar.h>, <velmora1/Skin.h>), the interfaces a
# host offers the control, the place seam, the runtime and each host's and
# widget's public face. A part this build leaves out leaves its folder out.
set(velmora_parts_left_out "")
if(NOT TARGET velmora_qt)
  list(APPEND velmora_parts_left_out PATTERN qt EXCLUDE)
endif()
if(NOT TARGET velmora_x11)
  list(APPEND velmora_parts_left_out PATTERN x11 EXCLUDE)
endif()
if(NOT TARGET velmora_gtk)
  list(APPEND velmora_parts_left_out PATTERN gtk EXCLUDE)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/velmora1/ DESTINATION ${VELMORA_INCLUDE_DIR}
        FILES_MATCHING PATTERN "*.h" ${velmora_parts_left_out})

set(VELMORA_INSTALLED_TARGETS
    velmora_interfaces velmora_hostkit velmora_files velmora_raster velmora_forms velmora_headless velmora_host
    velmora_control velmora_app velmora_runtime)
set_target_properties(velmora_hostkit PROPERTIES EXPORT_NAME hostkit)
set_target_properties(velmora_files PROPERTIES EXPORT_NAME files)
set_target_properties(velmora_forms PROPERTIES EXPORT_NAME forms)
set_target_properties(velmora_interfaces PROPERTIES EXPORT_NAME interfaces)
set_target_properties(velmora_raster PROPERTIES EXPORT_NAME raster)
set_target_properties(velmora_headless PROPERTIES EXPORT_NAME headless)
set_target_properties(velmora_host PROPERTIES EXPORT_NAME host)
set_target_properties(velmora_control PROPERTIES EXPORT_NAME control)
set_target_properties(velmora_app PROPERTIES EXPORT_NAME app)
set_target_properties(velmora_runtime PROPERTIES EXPORT_NAME runtime)
set_target_properties(velmora_ocx PROPERTIES EXPORT_NAME ocx)
# The X11 host, where libx11 was found: Velmora1::x11, velmora1-x11.
if(TARGET velmora_x11)
  list(APPEND VELMORA_INSTALLED_TARGETS velmora_x11)
  set_target_properties(velmora_x11 PROPERTIES EXPORT_NAME x11)
endif()
# The headers build as C++17, but for those of the runtime, which take
# std::span.
foreach(target ${VELMORA_INSTALLED_TARGETS})
  target_compile_features(${target} INTERFACE cxx_std_17)
endforeach()
target_compile_features(velmora_runtime INTERFACE cxx_std_20)

install(TARGETS ${VELMORA_INSTALLED_TARGETS} EXPORT Velmora1Targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS velmora_ocx EXPORT Velmora1Targets LIBRARY DESTINATION ${VELMORA_OCX_DIR})

install(EXPORT Velmora1Targets NAMESPACE Velmora1:: DESTINATION ${VELMORA_PACKAGE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/Velmora1Config.cmake.in
  ${PROJECT_BINARY_DIR}/Velmora1Config.cmake INSTALL_DESTINATION ${VELMORA_PACKAGE_DIR}
  PATH_VARS VELMORA_SKINS_DIR)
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
# velmora1: the application layer, the control and the headless host;
# velmora1-runtime: the registry and class objects, whose headers need C++20.
# A part built only on some machines (Qt, X11) adds its file here, under
# if(TARGET ...).
set(VELMORA_PC_FILES velmora1 velmora1-runtime)
if(TARGET velmora_x11)
  list(APPEND VELMORA_PC_FILES velmora1-x11)
endif()
foreach(pc ${VELMORA_PC_FILES})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The embedded host and the Qt widget.
include(${CMAKE_CURRENT_LIST_DIR}/InstallQt.cmake)
# The GTK widget.
include(${CMAKE_CURRENT_LIST_DIR}/InstallGtk.cmake)
