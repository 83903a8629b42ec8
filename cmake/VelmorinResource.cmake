# velmorin_resource(TARGET NAME FILE): builds FILE into TARGET as the built-in resource NAME (a named byte blob that
# the class library finds by name, as a form class finds its form description), generated at build time. Used by
# the build and, installed beside embed_resource.cmake, by consumers of the package.
function(velmorin_resource target resname file)
  get_filename_component(abs ${file} ABSOLUTE)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_resource.cmake)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/resource_${target}_${resname}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DNAME=${resname} -DINPUT=${abs} -DOUTPUT=${out} -P ${script}
    DEPENDS ${abs} ${script}
    COMMENT "Embedding resource ${resname}")
  target_sources(${target} PRIVATE ${out})
endfunction()
