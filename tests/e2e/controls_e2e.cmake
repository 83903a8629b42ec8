# The control classes on a real X server: a form with a scroll box, a label and a button.
add_executable(e2e_controls_app ${CMAKE_CURRENT_SOURCE_DIR}/controls_e2e_app.cpp)
target_link_libraries(e2e_controls_app PRIVATE Velmorin::controls)
velmorin_e2e_test(controls_e2e ${CMAKE_CURRENT_SOURCE_DIR}/controls_e2e.sh $<TARGET_FILE:e2e_controls_app>
                  ${PROJECT_BINARY_DIR})
