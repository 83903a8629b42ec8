# The demo's Print while a private cupsd of the script's own is stopped: the window paints, SIGTERM ends the demo
# with status 0 within 2 s, and no job is left once the daemon goes on.
if(TARGET velmorin-demo)
  velmorin_e2e_test(print_stall_e2e ${CMAKE_CURRENT_SOURCE_DIR}/print_stall_e2e.sh $<TARGET_FILE:velmorin-demo>)
endif()
