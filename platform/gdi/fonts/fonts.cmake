# Builds the fontconfig rules of fonts/velmorin-fonts.conf into vcl_gdi as text; included by the gdi layer's
# CMakeLists after the library target exists.
set(_vcl_fonts_conf ${CMAKE_CURRENT_LIST_DIR}/velmorin-fonts.conf)
set(_vcl_fonts_out ${CMAKE_CURRENT_BINARY_DIR}/velmorin_fonts_conf.cpp)
add_custom_command(OUTPUT ${_vcl_fonts_out}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${_vcl_fonts_conf} -DOUTPUT=${_vcl_fonts_out}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_conf.cmake
  DEPENDS ${_vcl_fonts_conf} ${CMAKE_CURRENT_LIST_DIR}/embed_conf.cmake
  COMMENT "Embedding the font substitution rules")
target_sources(vcl_gdi PRIVATE ${_vcl_fonts_out})
