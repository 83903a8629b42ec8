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

# velmorin_test(NAME [HEADLESS] SOURCES... LIBS...): a GoogleTest program whose cases CTest knows one by one, as
# NAME.Suite.Case (`ctest -R Suite.Case` runs one). HEADLESS: the program uses windows and starts the headless
# display itself (tests/support/headless_main.cpp), so it runs the same by hand; listing its cases, which the
# build does after linking it, stays on that display too. PROPERTIES: more CTest properties of every case (labels,
# resource locks). Every program may include the shared helpers in tests/support.
find_package(GTest QUIET)
include(GoogleTest)
function(velmorin_test name)
  cmake_parse_arguments(T "HEADLESS" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_HEADLESS)
    set(main velmorin_headless_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} velmorin_test_support ${main} GTest::gtest)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." NO_PRETTY_VALUES PROPERTIES TIMEOUT 600 ${T_PROPERTIES})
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
