# Helpers shared by the project's CMake files.

include(${CMAKE_CURRENT_LIST_DIR}/VelmorinResource.cmake)

# velmorin_layer(NAME SOURCES... PUBLIC_DEPS... PRIVATE_DEPS...): one static library per platform layer, the
# target velmorin_NAME with the alias Velmorin::NAME (the name consumers of the installed package use too). Its
# headers live in platform/NAME/include/NAME/, so a layer can include only the layers it links: the build keeps the
# arrows downward. Installed, they sit under include/velmorin/NAME/ and are included the same way.
function(velmorin_layer name)
  cmake_parse_arguments(L "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  # The list is the truth, but a source file in src/ that it leaves out is an error here rather than an undefined
  # reference in some program's link.
  file(GLOB_RECURSE unlisted RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  list(REMOVE_ITEM unlisted ${L_SOURCES})
  if(unlisted)
    message(FATAL_ERROR "platform/${name}: source files missing from its SOURCES list: ${unlisted}")
  endif()
  add_library(velmorin_${name} STATIC ${L_SOURCES})
  target_include_directories(velmorin_${name}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${VELMORIN_INSTALL_INCLUDEDIR}>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_compile_features(velmorin_${name} PUBLIC cxx_std_20)
  target_link_libraries(velmorin_${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  set_target_properties(velmorin_${name} PROPERTIES EXPORT_NAME ${name})
  # The layer's test hooks: headers in testing/NAME/ that the layer implements and only the tests and benchmarks
  # include, through the target velmorin_NAME_testing (made only when those are built). They are never installed.
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/testing)
    target_include_directories(velmorin_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/testing)
    if(VELMORIN_TESTS OR VELMORIN_BENCH)
      add_library(velmorin_${name}_testing INTERFACE)
      target_include_directories(velmorin_${name}_testing INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/testing)
      target_link_libraries(velmorin_${name}_testing INTERFACE velmorin_${name})
    endif()
  endif()
  add_library(Velmorin::${name} ALIAS velmorin_${name})
  set_property(GLOBAL APPEND PROPERTY VELMORIN_LAYERS ${name})
  if(VELMORIN_INSTALL)
    install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${VELMORIN_INSTALL_INCLUDEDIR})
  endif()
endfunction()

# velmorin_forbid_includes(TARGET WHY FILES... FORBID...): building TARGET fails, naming the file and the header,
# while one of FILES includes one of the FORBID headers (include paths as written, e.g. controls/forms.h). It keeps
# an arrow inside a layer one way, where linking cannot: the files there all see the whole layer's headers.
function(velmorin_forbid_includes target why)
  cmake_parse_arguments(F "" "" "FILES;FORBID" ${ARGN})
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes_checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${F_FILES}" "-DFORBID=${F_FORBID}" "-DWHY=${why}" -DSTAMP=${stamp}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/forbid_includes.cmake
    DEPENDS ${F_FILES} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/forbid_includes.cmake
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()

# velmorin_test(NAME [HEADLESS] SOURCES... LIBS...): a GoogleTest program whose cases CTest knows one by one, as
# NAME.Suite.Case (`ctest -R Suite.Case` runs one). HEADLESS: the program uses windows and starts the headless
# display itself (tests/support/headless_main.cpp), so it runs the same by hand; listing its cases, which the
# build does after linking it, stays on that display too. PROPERTIES: more CTest properties of every case (labels,
# resource locks). Every program may include the shared helpers in tests/support. GoogleTest is looked for by
# tests/CMakeLists.txt, only when the tests are built.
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
