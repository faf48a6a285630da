# Fails when the glyphs baked from the fonts differ from the ones kept in the source tree: bake
# them into OUT and compare every file with its namesake in KEPT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${BAKER} ${FONTS} ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the glyphs could not be baked")
endif()
file(GLOB baked RELATIVE ${OUT} ${OUT}/*.cpp)
file(GLOB kept RELATIVE ${KEPT} ${KEPT}/*.cpp)
if(NOT baked STREQUAL kept)
  message(FATAL_ERROR "baked ${baked}, but kept ${kept}")
endif()
foreach(name ${baked})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${KEPT}/${name}
                  RESULT_VARIABLE differ)
  if(NOT differ EQUAL 0)
    message(FATAL_ERROR "${name} baked from the fonts differs from the one kept; bake them "
                        "again (README: Text) if the change is meant")
  endif()
endforeach()
