# The demo at the desktop's edges: the horizontal wheel, the sizing cursors at the corners read from the X server,
# and its window destroyed by another client. The cursor probe comes from demo_drag_e2e.cmake, included before this
# file (the parts are included in name order).
if(TARGET velmorin-demo AND TARGET e2e_cursor_probe)
  velmorin_e2e_test(desktop_edges_e2e ${CMAKE_CURRENT_SOURCE_DIR}/desktop_edges_e2e.sh $<TARGET_FILE:velmorin-demo>
                    $<TARGET_FILE:e2e_cursor_probe>)
endif()
