# Moving members of the demo by drag and drop with real input: where a box lands, the connectors, what Escape
# and refused drops leave, and the drag cursors read from the X server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XFIXES IMPORTED_TARGET xfixes x11)
if(TARGET velmorin-demo AND XFIXES_FOUND)
  add_executable(e2e_cursor_probe cursor_probe.cpp)
  target_link_libraries(e2e_cursor_probe PRIVATE PkgConfig::XFIXES)
  velmorin_e2e_test(demo_drag_e2e ${CMAKE_CURRENT_SOURCE_DIR}/demo_drag_e2e.sh $<TARGET_FILE:velmorin-demo>
                    $<TARGET_FILE:e2e_cursor_probe> ${CMAKE_CURRENT_BINARY_DIR}/demo_drag_e2e_shots)
endif()
