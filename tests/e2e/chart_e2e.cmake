# The chart program with real input: a 200-row CSV opened and arranged, a member dragged past the visible edge
# (the place scrolling while it is held there), saved, the program started again with the member where it was
# dropped; the whole chart printed on one page of the private cupsd, every caption in the page's text.
if(TARGET velmorin-chart)
  velmorin_e2e_test(chart_e2e ${CMAKE_CURRENT_SOURCE_DIR}/chart_e2e.sh $<TARGET_FILE:velmorin-chart>
                    ${CMAKE_CURRENT_BINARY_DIR}/chart_e2e_shots)
endif()
