# The demo shrunk below its content with and without a window manager: its frame, scroll bars and sizing corner
# painted whole over the children lying under them. Screenshots are kept in the build folder.
if(TARGET velmorin-demo)
  velmorin_e2e_test(shrink_e2e ${CMAKE_CURRENT_SOURCE_DIR}/shrink_e2e.sh $<TARGET_FILE:velmorin-demo>
                    ${CMAKE_CURRENT_BINARY_DIR}/shrink_e2e_shots)
endif()
