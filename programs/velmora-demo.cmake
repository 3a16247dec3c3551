# velmora-demo: two scrollbars in a real X window.
add_executable(velmora-demo ${CMAKE_CURRENT_LIST_DIR}/velmora-demo.cpp)
target_link_libraries(velmora-demo PRIVATE velmora_app velmora_x11)
target_include_directories(velmora-demo PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(velmora-demo PRIVATE VELMORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# velmora-demo-cpu: the demo's processor time while the pointer rests.
if(TARGET PkgConfig::VELMORA_XTST)
  add_executable(velmora-demo-cpu ${CMAKE_CURRENT_LIST_DIR}/velmora-demo-cpu.cpp)
  target_link_libraries(velmora-demo-cpu PRIVATE PkgConfig::VELMORA_XLIB PkgConfig::VELMORA_XTST)
  add_dependencies(velmora-demo-cpu velmora-demo)
endif()

# Its --record option.
target_link_libraries(velmora-demo PRIVATE velmora_record)
