# Install rules: the libraries (static archives, or shared libraries with their soname links), the public headers
# under include/velmorin/, the CMake package (find_package(Velmorin): targets Velmorin::velmorin and
# Velmorin::<layer>, the velmorin_resource() helper) and the pkg-config file velmorin.pc. Included by the top-level
# CMakeLists after every library target exists.
include(CMakePackageConfigHelpers)

get_property(_velmorin_layers GLOBAL PROPERTY VELMORIN_LAYERS)
list(TRANSFORM _velmorin_layers PREPEND velmorin_ OUTPUT_VARIABLE _velmorin_layer_targets)
set(_velmorin_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Velmorin)

install(TARGETS velmorin ${_velmorin_layer_targets} EXPORT VelmorinTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT VelmorinTargets NAMESPACE Velmorin:: DESTINATION ${_velmorin_cmake_dir})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VelmorinConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/VelmorinConfig.cmake INSTALL_DESTINATION ${_velmorin_cmake_dir})
# Before 1.0 a new minor version may change the interface, so only the same minor version is compatible.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelmorinConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelmorinConfig.cmake ${PROJECT_BINARY_DIR}/VelmorinConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/VelmorinDependencies.cmake ${CMAKE_CURRENT_LIST_DIR}/VelmorinResource.cmake
              ${CMAKE_CURRENT_LIST_DIR}/embed_resource.cmake
        DESTINATION ${_velmorin_cmake_dir})

# velmorin.pc, the same file for both kinds of build. The system libraries under the package go to Requires.private /
# Libs.private: static archives need them when a program is linked (`pkg-config --static --libs velmorin`), shared
# libraries bring them along themselves (`pkg-config --libs velmorin`). Every library of the package is listed, a
# consumer's code may call any layer; from the top down, as a static archive must come before the archives it
# uses. The prefix is found from the file's own place, so an installed tree can be moved.
set(_velmorin_pc_libs "-lvelmorin")
set(_velmorin_layers_top_down ${_velmorin_layers})
list(REVERSE _velmorin_layers_top_down)
foreach(layer ${_velmorin_layers_top_down})
  string(APPEND _velmorin_pc_libs " -lvelmorin_${layer}")
endforeach()
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  message(FATAL_ERROR "velmorin.pc needs a relative CMAKE_INSTALL_LIBDIR (got ${CMAKE_INSTALL_LIBDIR})")
endif()
file(RELATIVE_PATH _velmorin_pc_up /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" _velmorin_pc_up "${_velmorin_pc_up}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/velmorin.pc.in ${PROJECT_BINARY_DIR}/velmorin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velmorin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
