# Helpers shared by the project's CMake files.

include(${CMAKE_CURRENT_LIST_DIR}/VelmorinResource.cmake)

# velmorin_library(TARGET NAME): what every library of the package shares. Velmorin::NAME as its alias (the name
# consumers of the installed package use too) and C++20 for whoever links it; position-independent code, so that
# the static archives can go into a consumer's shared library or plug-in as well; built shared (BUILD_SHARED_LIBS),
# the version and the soname: before 1.0 a new minor version may change the interface, so the soname carries the
# minor version (libvelmorin.so.0.1, as the CMake package accepts only the same minor version), and an installed
# library finds the others beside itself.
function(velmorin_library target name)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${name}
    POSITION_INDEPENDENT_CODE ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}
    INSTALL_RPATH "$ORIGIN")
  add_library(Velmorin::${name} ALIAS ${target})
endfunction()

# velmorin_layer(NAME SOURCES... PUBLIC_DEPS... PRIVATE_DEPS...): one library per platform layer (static unless
# BUILD_SHARED_LIBS is on), the target velmorin_NAME made by velmorin_library. Its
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
  add_library(velmorin_${name} ${L_SOURCES})
  velmorin_library(velmorin_${name} ${name})
  target_include_directories(velmorin_${name}
    PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${VELMORIN_INSTALL_INCLUDEDIR}>
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(velmorin_${name} PUBLIC ${L_PUBLIC_DEPS} PRIVATE ${L_PRIVATE_DEPS})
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
