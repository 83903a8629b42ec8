# Helpers shared by the project's CMake files.

# velmorin_layer(NAME DEPS...): one static library per platform layer. Its headers live in
# platform/NAME/include/NAME/, so a layer can include only the layers it links: the build keeps the arrows downward.
function(velmorin_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(vcl_${name} STATIC ${L_SOURCES})
  target_include_directories(vcl_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                         PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(vcl_${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  add_library(vcl::${name} ALIAS vcl_${name})
endfunction()

# velmorin_test(NAME SOURCES... LIBS...): a GoogleTest program registered with CTest. Tests run on the
# headless display.
find_package(GTest QUIET)
function(velmorin_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "VELMORIN_DISPLAY=headless" TIMEOUT 600)
endfunction()

# velmorin_resource(TARGET NAME FILE): builds FILE into TARGET as the built-in resource NAME (a named byte blob),
# generated at build time from the file in the source tree.
function(velmorin_resource target resname file)
  get_filename_component(abs ${file} ABSOLUTE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/resource_${resname}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNAME=${resname} -DINPUT=${abs} -DOUTPUT=${out}
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_resource.cmake
    DEPENDS ${abs} ${PROJECT_SOURCE_DIR}/cmake/embed_resource.cmake
    COMMENT "Embedding resource ${resname}")
  target_sources(${target} PRIVATE ${out})
endfunction()
