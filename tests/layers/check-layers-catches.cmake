# The layers' check fails on an include that runs the wrong way, naming the file and the include,
# and passes one that keeps to the table. Each case is a small tree of its own in a scratch
# folder: the header included, and the file that includes it, checked by the real script against
# the real table.
#
#   cmake -DCHECK=<check-layers.cmake> -DLAYERS=<Layers.cmake> -DWORK=<scratch> -P this file
cmake_minimum_required(VERSION 3.20)

# file that includes | the header it includes | what the check makes of it: passes, fails
# naming the file and the include, or refuses the file for lying in no layer
set(cases
  "raster/Spans.cpp|shell/Game.h|fails"                      # raster on the game
  "raster/Spans.h|seam/Canvas.h|passes"                      # raster on the seam
  "math/Angles.cpp|shell/Game.h|fails"                       # math is a leaf
  "math/Angles.cpp|seam/Keys.h|fails"                        # even of the seam
  "math/Angles.cpp|math/Numeric.h|passes"                    # its own folder
  "seam/Host.h|math/Math.h|fails"                            # the seam includes nothing of ours
  "platform/web/BrowserHost.cpp|app/Runners.h|fails"         # a platform on app
  "platform/sdl/SdlHost.cpp|interface/Input.h|fails"         # a platform on the game
  "platform/sdl/SdlHost.cpp|platform/win32/Win32Host.h|fails"  # one platform on another
  "platform/sdl/SdlHost.cpp|platform/ScreenshotName.h|passes"  # on the platforms' shared files
  "platform/win32/Win32Host.cpp|audio/Mixer.h|passes"        # a platform on the audio layer
  "audio/Mixer.cpp|raster/PixelCanvas.h|fails"               # audio on the seam only
  "shell/Counters.cpp|app/StateDump.h|fails"                 # the game on app
  "render/Frame.cpp|platform/sdl/SdlHost.h|fails"            # the game on a platform
  "render/Frame.h|shell/Game.h|fails"                        # a header gathering the whole game
  "render/Frame.cpp|shell/Game.h|passes"                     # a .cpp file may
  "app/web/Page.cpp|platform/web/BrowserHost.h|passes"       # app on everything below
  "tools/Thing.cpp|app/Runners.h|refuses"                    # a folder in no layer
  "app/Runners.cpp|soak/SoakInput.h|fails"                   # a header that is not in src/
)

set(failures 0)
set(n 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 header)
  list(GET fields 2 expected)
  math(EXPR n "${n} + 1")
  set(tree ${WORK}/case-${n})
  file(REMOVE_RECURSE ${tree})
  if(NOT header STREQUAL "soak/SoakInput.h")
    file(WRITE ${tree}/src/${header} "// a header\n")
  endif()
  file(WRITE ${tree}/src/${file} "// a file\n#include <vector>\n\n#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DLAYERS=${LAYERS} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(said "${out}${err}")
  if(expected STREQUAL "passes")
    if(NOT status EQUAL 0)
      message(NOTICE "FAIL src/${file} including ${header} should pass; the check said:\n${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(status EQUAL 0)
    message(NOTICE "FAIL src/${file} including ${header} passed the check")
    math(EXPR failures "${failures} + 1")
  else()
    string(FIND "${said}" "src/${file}: " fileNamed)
    string(FIND "${said}" "\"${header}\"" headerNamed)
    if(expected STREQUAL "refuses")
      string(FIND "${said}" "src/${file}: lies in no layer" headerNamed)
    endif()
    if(fileNamed EQUAL -1 OR headerNamed EQUAL -1)
      message(NOTICE "FAIL src/${file} including ${header} failed without naming both:\n${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} cases went wrong")
endif()
message(STATUS "all ${n} cases as expected")
