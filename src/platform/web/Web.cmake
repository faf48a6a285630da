# The browser build's programs (the web preset, emscripten): the page in build/web/site/ and the
# command line under Node in build/web/node/quarkfront.js. The game, its picture and its runners
# are the desktop's, the platform layer is this folder's, and the two programs' own runners are
# in src/app/web/.

# The command line under Node: one file, the program inside, reading and writing real files. Its
# runs in the window are the desktop's, with a window that never opens.
add_executable(quarkfront_node src/app/main.cpp src/app/desktop/Windowed.cpp
               src/app/web/NodeWindow.cpp)
target_link_libraries(quarkfront_node PRIVATE quarkfront_app)
set_target_properties(quarkfront_node PROPERTIES OUTPUT_NAME quarkfront
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
target_link_options(quarkfront_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)

# The page: index.html, the program, and the licences of all that is in it.
set(QF_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(quarkfront_page src/app/web/Page.cpp)
target_link_libraries(quarkfront_page PRIVATE quarkfront_app)
set_target_properties(quarkfront_page PROPERTIES OUTPUT_NAME quarkfront
  RUNTIME_OUTPUT_DIRECTORY ${QF_SITE})
# The saved games are kept in IndexedDB, through emscripten's IDBFS.
target_link_options(quarkfront_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']")
# Small to load. The JavaScript is minified as emscripten minifies it above -O1 (by its own
# optimizer: what nothing calls left out, then the white space), while the wasm keeps -O1's
# faster code. Both lie beside their gzip-compressed copies, for a server to send as they are
# (gzip -n: no name or time inside, the same bytes from the same build).
find_program(QF_NODE node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_program(QF_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_path(QF_ACORN_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(QF_PAGE_JS ${QF_SITE}/quarkfront.js)
add_custom_command(TARGET quarkfront_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DNODE=${QF_NODE} -DOPTIMIZER=${EMSCRIPTEN_ROOT_PATH}/tools/acorn-optimizer.js
          -DMODULES=${QF_ACORN_MODULES} -DJS=${QF_PAGE_JS}
          -P ${CMAKE_SOURCE_DIR}/src/platform/web/MinifyScript.cmake
  COMMAND ${QF_GZIP} -9 -n -k -f ${QF_PAGE_JS} ${QF_SITE}/quarkfront.wasm
  VERBATIM)
set(QF_THIRD_PARTY ${CMAKE_BINARY_DIR}/THIRD-PARTY-LICENSES.txt)
set(QF_WEB_THIRD_PARTIES
  "emscripten: its JavaScript runtime, musl libc, libc++, libc++abi and compiler-rt|/usr/share/doc/emscripten/copyright"
  "The Apache License, version 2.0, of libc++, libc++abi and compiler-rt (with the LLVM exception above)|/usr/share/common-licenses/Apache-2.0"
  "nlohmann JSON|${QF_JSON_COPYRIGHT}"
  "The DejaVu fonts, whose glyphs the game draws its text with|${CMAKE_SOURCE_DIR}/src/raster/glyphs/LICENSE")
add_custom_command(OUTPUT ${QF_THIRD_PARTY}
  COMMAND ${CMAKE_COMMAND} -DOUT=${QF_THIRD_PARTY}
          "-DHEADER=Quarkfront in the browser is built from the game's own code (LICENSE.txt) and these."
          "-DCOMPONENTS=${QF_WEB_THIRD_PARTIES}" -P ${CMAKE_SOURCE_DIR}/packaging/ThirdPartyLicences.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/ThirdPartyLicences.cmake VERBATIM)
# The page's icon is the game's own, drawn by the icon tool (tools/icons/) under Node at build
# time, as the desktop's is natively.
add_executable(quarkfront_icons_node tools/icons/MakeIcons.cpp)
target_link_libraries(quarkfront_icons_node PRIVATE quarkfront_app)
set_target_properties(quarkfront_icons_node PROPERTIES OUTPUT_NAME quarkfront-icons
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
target_link_options(quarkfront_icons_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
  -sEXIT_RUNTIME=1 -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
set(QF_PAGE_ICONS ${QF_SITE}/icon-32.png ${QF_SITE}/icon-256.png)
add_custom_command(OUTPUT ${QF_PAGE_ICONS}
  COMMAND ${QF_NODE} $<TARGET_FILE:quarkfront_icons_node> ${CMAKE_BINARY_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/hicolor/32x32/apps/quarkfront.png
          ${QF_SITE}/icon-32.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/hicolor/256x256/apps/quarkfront.png
          ${QF_SITE}/icon-256.png
  DEPENDS quarkfront_icons_node
  COMMENT "Drawing the page's icons")
# The page shows the version of the game it holds; it too lies beside its gzip copy.
configure_file(src/platform/web/index.html.in ${QF_SITE}/index.html @ONLY)
add_custom_target(quarkfront_site ALL
  COMMAND ${QF_GZIP} -9 -n -k -f ${QF_SITE}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${QF_SITE}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${QF_THIRD_PARTY} ${QF_SITE}/
  DEPENDS quarkfront_page ${QF_THIRD_PARTY} ${QF_PAGE_ICONS}
  VERBATIM)

if(QF_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/web/WebTests.cmake)
endif()
