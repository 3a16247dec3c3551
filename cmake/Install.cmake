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

# Every header is included as <velmora1/...>: the application layer's
# (<velmora1/Bar.h>, <velmora1/Skin.h>) and, in their folders, the control's
# and the hosts' (<velmora1/core/ctlScrollbar.h>). The Qt and X11 parts
# install their own headers with their libraries.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/velmora1/ DESTINATION ${VELMORA_INCLUDE_DIR}
        FILES_MATCHING PATTERN "*.h" PATTERN "qt" EXCLUDE)
foreach(folder core hostkit files raster forms hosts/headless runtime)
  # The JSON reader behind the form file and the registry stays inside: it is
  # the one header that would need nlohmann's.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/ DESTINATION ${VELMORA_INCLUDE_DIR}/${folder}
          FILES_MATCHING PATTERN "*.h" PATTERN "JsonDocument.h" EXCLUDE)
endforeach()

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
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/hosts/x11/ DESTINATION ${VELMORA_INCLUDE_DIR}/hosts/x11
          FILES_MATCHING PATTERN "*.h")
  list(APPEND VELMORA_INSTALLED_TARGETS velmora_x11)
  set_target_properties(velmora_x11 PROPERTIES EXPORT_NAME x11)
endif()
# The headers build as C++17, but for those of the runtime and the
# automation table (core/Automation.h, runtime/), which take std::span.
foreach(target ${VELMORA_INSTALLED_TARGETS})
  target_compile_features(${target} INTERFACE cxx_std_17)
endforeach()
target_compile_features(velmora_runtime INTERFACE cxx_std_20)

install(TARGETS ${VELMORA_INSTALLED_TARGETS} EXPORT Velmora1Targets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(CODE "set(VELMORA_HEADER_ROOT \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VELMORA_INCLUDE_DIR}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/InstalledIncludes.cmake\")")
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
