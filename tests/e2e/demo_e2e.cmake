# The demo program on the real display: its form, both trees, scrolling with the scroll bars and closing from the
# caption's close button. Screenshots are kept in the build folder for people to look at.
if(TARGET velmorin-demo)
  velmorin_e2e_test(demo_e2e ${CMAKE_CURRENT_SOURCE_DIR}/demo_e2e.sh $<TARGET_FILE:velmorin-demo>
                    ${CMAKE_CURRENT_BINARY_DIR}/demo_e2e_shots)
endif()
