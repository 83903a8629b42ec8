# The demo's Print command on the real display with a private cupsd (tools/cupsd.sh, started by the script itself):
# a click delivers the page; with no default printer the error box shows, closes with Enter, and the program goes on.
if(TARGET velmorin-demo)
  velmorin_e2e_test(print_e2e ${CMAKE_CURRENT_SOURCE_DIR}/print_e2e.sh $<TARGET_FILE:velmorin-demo>
                    ${CMAKE_CURRENT_BINARY_DIR}/print_e2e_shots)
endif()
