# The browser build's tests: the command line under Node against the native one, and the page
# in headless Chromium. Run by ./test after the native builds, which they compare with.
enable_testing()
set(QF_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build/release" CACHE PATH
    "The native build the browser's is compared with (quarkfront and quarkfront-busy-record)")
set(QF_WEB_TESTS ${CMAKE_SOURCE_DIR}/tests/web)
set(QF_NODE_PROGRAM $<TARGET_FILE:quarkfront_node>)

# Each scripted game ends in the state its expected file holds, as in the native builds.
file(GLOB QF_GAMES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/games/*.txt)
foreach(game ${QF_GAMES})
  get_filename_component(name ${game} NAME_WE)
  add_test(NAME web_game_${name}
    COMMAND ${QF_NODE} ${QF_WEB_TESTS}/scripted-game.js ${QF_NODE_PROGRAM}
            ${CMAKE_SOURCE_DIR}/tests/games ${name})
  # And its end screen's summary is the picture kept beside it.
  add_test(NAME web_report_${name}
    COMMAND ${QF_NODE} ${QF_WEB_TESTS}/report-picture.js ${QF_NODE_PROGRAM}
            ${CMAKE_SOURCE_DIR}/tests/games ${name})
endforeach()
# Their sound, byte for byte the native build's.
add_test(NAME web_sound_as_natively
  COMMAND ${QF_NODE} ${QF_WEB_TESTS}/sound-as-natively.js ${QF_NODE_PROGRAM}
          ${QF_NATIVE_BUILD}/quarkfront ${CMAKE_SOURCE_DIR}/tests/games)
# The page's icons, the native build's pixel for pixel.
add_test(NAME web_page_icons_as_natively
  COMMAND ${QF_NODE} ${QF_WEB_TESTS}/icons-as-natively.js ${QF_SITE} ${QF_NATIVE_BUILD}/icons)
add_test(NAME web_bad_input_as_natively
  COMMAND ${QF_NODE} ${QF_WEB_TESTS}/bad-input.js ${QF_NODE_PROGRAM} ${QF_NATIVE_BUILD}/quarkfront)
add_test(NAME web_node_busy_game_as_natively
  COMMAND ${QF_NODE} ${QF_WEB_TESTS}/node-speed.js ${QF_NODE_PROGRAM} ${QF_NATIVE_BUILD}/quarkfront
          ${QF_NATIVE_BUILD}/quarkfront-busy-record)
# Timed side by side: nothing else of the browser's tests runs meanwhile.
set_tests_properties(web_node_busy_game_as_natively PROPERTIES RUN_SERIAL TRUE)

# The heaviest tick timed in a page of its own, beside the site and not in it.
file(GLOB QF_LOAD_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/load/*.cpp)
add_library(quarkfront_load STATIC ${QF_LOAD_SOURCES})
target_include_directories(quarkfront_load PUBLIC ${CMAKE_SOURCE_DIR}/bench)
target_link_libraries(quarkfront_load PUBLIC quarkfront_app)
set(QF_WORST_TICK ${CMAKE_BINARY_DIR}/worst-tick)
add_executable(quarkfront_worst_tick ${QF_WEB_TESTS}/WorstTickPage.cpp)
target_link_libraries(quarkfront_worst_tick PRIVATE quarkfront_load)
set_target_properties(quarkfront_worst_tick PROPERTIES OUTPUT_NAME worst-tick
  RUNTIME_OUTPUT_DIRECTORY ${QF_WORST_TICK})
target_link_options(quarkfront_worst_tick PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
add_custom_command(TARGET quarkfront_worst_tick POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${QF_WEB_TESTS}/worst-tick.html ${QF_WORST_TICK}/)

# Playwright's driver from npm, at the version its lock file names, on Debian's Chromium.
find_program(QF_NPM_PROGRAM npm NO_CMAKE_FIND_ROOT_PATH)
if(QF_NPM_PROGRAM)
  set(QF_NPM ${CMAKE_BINARY_DIR}/npm)
  add_custom_command(OUTPUT ${QF_NPM}/node_modules/playwright-core/package.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QF_NPM}
    COMMAND ${CMAKE_COMMAND} -E copy ${QF_WEB_TESTS}/package.json ${QF_WEB_TESTS}/package-lock.json ${QF_NPM}/
    COMMAND ${QF_NPM_PROGRAM} ci --prefix ${QF_NPM} --no-audit --no-fund --loglevel=error
    DEPENDS ${QF_WEB_TESTS}/package.json ${QF_WEB_TESTS}/package-lock.json)
  add_custom_target(quarkfront_playwright ALL
    DEPENDS ${QF_NPM}/node_modules/playwright-core/package.json)
  add_test(NAME web_page_in_chromium
    COMMAND ${QF_NODE} ${QF_WEB_TESTS}/page-test.js ${QF_SITE} ${QF_WORST_TICK}
            ${QF_NATIVE_BUILD}/quarkfront ${QF_NPM}/node_modules ${CMAKE_BINARY_DIR}/page-screenshots)
  set_tests_properties(web_page_in_chromium PROPERTIES RUN_SERIAL TRUE TIMEOUT 600)
else()
  # The site builds without npm; the page's test cannot run, and fails.
  message(WARNING "npm is missing (apt-get install npm): the page's test cannot run")
  add_test(NAME web_page_in_chromium COMMAND ${CMAKE_COMMAND} -E false)
endif()
