# The demo's Print at 96 and 192 dpi (Xft.dpi through xrdb on a server of the test's own) with a private cupsd:
# the same size on paper. The pages are kept in the build folder.
if(TARGET velmorin-demo)
  velmorin_e2e_test(print_hidpi_e2e ${CMAKE_CURRENT_SOURCE_DIR}/print_hidpi_e2e.sh $<TARGET_FILE:velmorin-demo>
                    ${CMAKE_CURRENT_BINARY_DIR}/print_hidpi_e2e_pages)
endif()
