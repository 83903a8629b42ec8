# The program as a citizen of the desktop: its own frame under a window manager (openbox) and without one (moving,
# sizing, minimising, maximising, closing), signals, no display, a display that goes away, a broken built-in form
# description.
if(TARGET velmorin-demo)
  velmorin_e2e_test(desktop_e2e ${CMAKE_CURRENT_SOURCE_DIR}/desktop_e2e.sh $<TARGET_FILE:velmorin-demo>)
  add_executable(e2e_broken_form_app ${CMAKE_CURRENT_SOURCE_DIR}/broken_form_app.cpp)
  target_link_libraries(e2e_broken_form_app PRIVATE vcl::controls)
  velmorin_resource(e2e_broken_form_app TBROKENFORM ${CMAKE_CURRENT_SOURCE_DIR}/broken_form.dfm)
  velmorin_e2e_test(session_e2e ${CMAKE_CURRENT_SOURCE_DIR}/session_e2e.sh $<TARGET_FILE:velmorin-demo>
                    $<TARGET_FILE:e2e_broken_form_app>)
endif()
