# cmake --install for the embedded host (Velmora1::embedded,
# velmora1-embedded.pc) and, where Qt 6 was found, the Qt
# widget (Velmora1::qt, velmora1-qt.pc) and its Designer plugin, which goes
# under lib/qt6/plugins/designer so that QT_PLUGIN_PATH=PREFIX/lib/qt6/plugins
# finds it in a prefix install.

# Their headers, <velmora1/embedded/EmbeddedHost.h> and
# <velmora1/qt/ScrollBar.h>, go with include/velmora1.
set_target_properties(velmora_embedded PROPERTIES EXPORT_NAME embedded)
target_compile_features(velmora_embedded INTERFACE cxx_std_17)
install(TARGETS velmora_embedded EXPORT Velmora1Targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora1-embedded.pc.in ${PROJECT_BINARY_DIR}/velmora1-embedded.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velmora1-embedded.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(NOT TARGET velmora_qt)
  return()
endif()

# libvelmora1-qt.so.1 and its development link; the embedded host it carries
# inside is installed on its own above.
set_target_properties(velmora_qt PROPERTIES EXPORT_NAME qt)
install(TARGETS velmora_qt EXPORT Velmora1QtTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} NAMELINK_COMPONENT Unspecified)
# Its own file, read by Velmora1Config.cmake only where Qt 6 is found.
install(EXPORT Velmora1QtTargets NAMESPACE Velmora1:: DESTINATION ${VELMORA_PACKAGE_DIR})

if(TARGET velmora1_designer)
  install(TARGETS velmora1_designer LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer)
endif()

# The viewer, installed in bin, finds the library one folder over.
if(TARGET velmora-qt-viewer)
  set_target_properties(velmora-qt-viewer PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora1-qt.pc.in ${PROJECT_BINARY_DIR}/velmora1-qt.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velmora1-qt.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
