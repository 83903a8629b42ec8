# Dragging a member of the demo's form to its first tree, which lies below the view, with the place's drag aids
# on: a program of its own (the demo's form, the aids switched on), real input, screenshots.
if(TARGET velmorin-demo)
  add_executable(e2e_drag_aids_app ${CMAKE_CURRENT_SOURCE_DIR}/drag_aids_e2e_app.cpp ${PROJECT_SOURCE_DIR}/demo/Unit1.cpp)
  target_include_directories(e2e_drag_aids_app PRIVATE ${PROJECT_SOURCE_DIR}/demo)
  target_link_libraries(e2e_drag_aids_app PRIVATE Velmorin::velmorin)
  velmorin_resource(e2e_drag_aids_app TFORM1 ${PROJECT_SOURCE_DIR}/demo/Unit1.dfm)
  velmorin_e2e_test(drag_aids_e2e ${CMAKE_CURRENT_SOURCE_DIR}/drag_aids_e2e.sh $<TARGET_FILE:e2e_drag_aids_app>
                    ${CMAKE_CURRENT_BINARY_DIR}/drag_aids_e2e_shots)
endif()
