# velmora-demo: two scrollbars in a real X window. Built with the X11 host
# (host/x11 defines velmora_x11 after this folder is read, which CMake allows).
pkg_check_modules(VELMORA_DEMO_XLIB QUIET x11)
if(VELMORA_DEMO_XLIB_FOUND)
  add_executable(velmora-demo ${CMAKE_CURRENT_LIST_DIR}/velmora-demo.cpp)
  target_link_libraries(velmora-demo PRIVATE velmora_control velmora_x11)
  target_include_directories(velmora-demo PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(velmora-demo PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()

# velmora-demo-cpu: the demo's processor time while the pointer rests.
pkg_check_modules(VELMORA_DEMO_XTST QUIET xtst)
if(VELMORA_DEMO_XLIB_FOUND AND VELMORA_DEMO_XTST_FOUND)
  add_executable(velmora-demo-cpu ${CMAKE_CURRENT_LIST_DIR}/velmora-demo-cpu.cpp)
  target_include_directories(velmora-demo-cpu PRIVATE ${VELMORA_DEMO_XLIB_INCLUDE_DIRS} ${VELMORA_DEMO_XTST_INCLUDE_DIRS})
  target_link_libraries(velmora-demo-cpu PRIVATE ${VELMORA_DEMO_XLIB_LIBRARIES} ${VELMORA_DEMO_XTST_LIBRARIES})
  add_dependencies(velmora-demo-cpu velmora-demo)
endif()
