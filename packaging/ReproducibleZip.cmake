# Packs the folder NAME in FOLDER's parent into ZIP alike every time: its files in the order of
# their names, each dated EPOCH (seconds since 1970, in UTC) and readable by all (programs run by
# all), with no owner, access time or folder entry from the machine that packed it.
#   cmake -DFOLDER=DIR -DZIP=FILE -DEPOCH=SECONDS -P ReproducibleZip.cmake
find_program(ZIP_PROGRAM zip)
find_program(TOUCH_PROGRAM touch)
if(NOT ZIP_PROGRAM OR NOT TOUCH_PROGRAM)
  message(FATAL_ERROR "${ZIP}: zip and touch are needed to pack it")
endif()
get_filename_component(parent "${FOLDER}" DIRECTORY)
get_filename_component(name "${FOLDER}" NAME)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${parent}" "${FOLDER}/*")
list(SORT files)
if(NOT files)
  message(FATAL_ERROR "${FOLDER} holds no files to pack")
endif()
foreach(f IN LISTS files)
  set(run "")
  if(f MATCHES "\\.(exe|com)$")
    set(run OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
  endif()
  file(CHMOD "${parent}/${f}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ ${run})
endforeach()
execute_process(COMMAND "${TOUCH_PROGRAM}" -d "@${EPOCH}" ${files} WORKING_DIRECTORY "${parent}"
                COMMAND_ERROR_IS_FATAL ANY)
list(JOIN files "\n" listed)
file(WRITE "${parent}/${name}.files" "${listed}\n")
file(REMOVE "${ZIP}")
# -X: no owner or Unix times; -D: no folder entries; the date in a zip is local time: UTC here.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC "${ZIP_PROGRAM}" -X -D -9 -q "${ZIP}" -@
                INPUT_FILE "${parent}/${name}.files" WORKING_DIRECTORY "${parent}"
                COMMAND_ERROR_IS_FATAL ANY)
