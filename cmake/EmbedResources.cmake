# Compiles files into a target as quorin::bundledResources(), so the program never
# reads them from the working folder. The generated source is rebuilt when a file changes.
function(vornabel_embed_resources target)
  set(out ${CMAKE_BINARY_DIR}/generated/BundledResources.gen.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} "-DOUT=${out}" "-DFILES=${ARGN}" -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    DEPENDS ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake
    COMMENT "Embedding resources"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
