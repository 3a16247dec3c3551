# velmora-demo: two scrollbars in a real X window. Built with the X11 host
# (host/x11 defines velmora_x11 after this folder is read, which CMake allows).
pkg_check_modules(VELMORA_DEMO_XLIB QUIET x11)
if(VELMORA_DEMO_XLIB_FOUND)
  add_executable(velmora-demo ${CMAKE_CURRENT_LIST_DIR}/velmora-demo.cpp)
  target_link_libraries(velmora-demo PRIVATE velmora_control velmora_x11)
  target_include_directories(velmora-demo PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(velmora-demo PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
