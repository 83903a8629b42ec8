# Builds the fontconfig rules of fonts/velmorin-fonts.conf into the gdi layer as text; included by the gdi layer's
# CMakeLists after the library target exists.
set(_velmorin_fonts_conf ${CMAKE_CURRENT_LIST_DIR}/velmorin-fonts.conf)
set(_velmorin_fonts_out ${CMAKE_CURRENT_BINARY_DIR}/velmorin_fonts_conf.cpp)
add_custom_command(OUTPUT ${_velmorin_fonts_out}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${_velmorin_fonts_conf} -DOUTPUT=${_velmorin_fonts_out}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_conf.cmake
  DEPENDS ${_velmorin_fonts_conf} ${CMAKE_CURRENT_LIST_DIR}/embed_conf.cmake
  COMMENT "Embedding the font substitution rules")
target_sources(velmorin_gdi PRIVATE ${_velmorin_fonts_out})
