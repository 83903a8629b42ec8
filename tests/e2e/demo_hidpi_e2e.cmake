# The demo on a desktop whose X resource database sets Xft.dpi to 192 (a server of the test's own): window size,
# text, a drag and a drop, and the caption's buttons at the scaled sizes; the window's screenshot kept in the build
# folder (docs/demo-192dpi.png is one). The drag cursor is read from the server with the drag test's probe.
if(TARGET velmorin-demo AND TARGET e2e_cursor_probe)
  velmorin_e2e_test(demo_hidpi_e2e ${CMAKE_CURRENT_SOURCE_DIR}/demo_hidpi_e2e.sh $<TARGET_FILE:velmorin-demo>
                    $<TARGET_FILE:e2e_cursor_probe> ${CMAKE_CURRENT_BINARY_DIR}/demo_hidpi_e2e_shots)
endif()
