# The browser build (the web preset, emscripten): the command line under Node in
# build/web/node/quarkfront.js. The game, its picture and its runners are the desktop's; the
# platform layer is this folder's.

# Float-to-integer conversions saturate in one instruction instead of a guarded sequence; every
# browser and Node the page is for has them.
add_compile_options(-mnontrapping-fptoint)
# The C++ is optimised in full. Optimising the whole program again at -O2 and above merges so
# much into single functions that the engines' compilers make slower code of it: a busy game
# under Node took a third longer than with this lighter pass.
add_link_options(-O1)

# The runners, without those that open a desktop window.
file(GLOB_RECURSE QF_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER QF_APP_SOURCES EXCLUDE REGEX ".*/(main|Windowed[A-Za-z]*|GameWindow)\\.cpp$")
add_library(quarkfront_app STATIC ${QF_APP_SOURCES})
target_compile_definitions(quarkfront_app PUBLIC QF_VERSION="${PROJECT_VERSION}")
target_link_libraries(quarkfront_app PUBLIC quarkfront_raster nlohmann_json::nlohmann_json)

# The command line under Node: one file, the program inside, reading and writing real files.
add_executable(quarkfront_node src/app/main.cpp src/platform/web/NodeWindow.cpp)
target_link_libraries(quarkfront_node PRIVATE quarkfront_app)
set_target_properties(quarkfront_node PROPERTIES OUTPUT_NAME quarkfront
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/node)
target_link_options(quarkfront_node PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)

if(QF_TESTS)
  include(${CMAKE_SOURCE_DIR}/tests/web/WebTests.cmake)
endif()
