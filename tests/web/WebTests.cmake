# The browser build's tests: the command line under Node against the native one. Run by ./test
# after the native builds, which they compare with.
enable_testing()
set(QF_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build/release" CACHE PATH
    "The native build the browser's is compared with (quarkfront and quarkfront-busy-record)")
find_program(QF_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(QF_WEB_TESTS ${CMAKE_SOURCE_DIR}/tests/web)
set(QF_NODE_PROGRAM $<TARGET_FILE:quarkfront_node>)

# Each scripted game ends in the state its expected file holds, as in the native builds.
file(GLOB QF_GAMES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/games/*.txt)
foreach(game ${QF_GAMES})
  get_filename_component(name ${game} NAME_WE)
  add_test(NAME web_game_${name}
    COMMAND ${QF_NODE} ${QF_WEB_TESTS}/scripted-game.js ${QF_NODE_PROGRAM}
            ${CMAKE_SOURCE_DIR}/tests/games ${name})
endforeach()
add_test(NAME web_bad_input_as_natively
  COMMAND ${QF_NODE} ${QF_WEB_TESTS}/bad-input.js ${QF_NODE_PROGRAM} ${QF_NATIVE_BUILD}/quarkfront)
add_test(NAME web_node_within_twice_native_time
  COMMAND ${QF_NODE} ${QF_WEB_TESTS}/node-speed.js ${QF_NODE_PROGRAM} ${QF_NATIVE_BUILD}/quarkfront
          ${QF_NATIVE_BUILD}/quarkfront-busy-record)
# Timed side by side: nothing else of the browser's tests runs meanwhile.
set_tests_properties(web_node_within_twice_native_time PROPERTIES RUN_SERIAL TRUE)
