# cmake --install for the GTK widget, where GTK 4 was found: Velmora1::gtk
# (in a file of its own, read by Velmora1Config.cmake where GTK 4 is found)
# and velmora1-gtk4.pc. Its header, <velmora1/gtk/velmora-scrollbar.h>,
# goes with include/velmora1.
if(NOT TARGET velmora_gtk)
  return()
endif()

set_target_properties(velmora_gtk PROPERTIES EXPORT_NAME gtk)
install(TARGETS velmora_gtk EXPORT Velmora1GtkTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT Velmora1GtkTargets NAMESPACE Velmora1:: DESTINATION ${VELMORA_PACKAGE_DIR})

configure_file(${CMAKE_CURRENT_LIST_DIR}/velmora1-gtk4.pc.in ${PROJECT_BINARY_DIR}/velmora1-gtk4.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velmora1-gtk4.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
