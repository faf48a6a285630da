# The layers of the code, bottom up: which folders of src/ each one holds, the library they are
# built into, and the layers whose headers its files may include. This table is the one rule:
# the build links each library to the libraries of the layers it uses, and
# scripts/check-layers.cmake holds every #include in src/ to it.
#
# shell/Game.h gathers every module's state into the one Game, so it includes them all; it is
# the only header that may, and only .cpp files include it (and the tests and tools), so that a
# module's header shows what that module needs.

macro(qf_layer name library folders uses)
  list(APPEND QF_LAYERS ${name})
  set(QF_LAYER_LIBRARY_${name} ${library})
  set(QF_LAYER_FOLDERS_${name} ${folders})
  set(QF_LAYER_USES_${name} ${uses})
endmacro()

set(QF_LAYERS "")
#        layer     library   folders of src/                   may include
qf_layer(seam      seam      "seam"                            "")
qf_layer(math      math      "math"                            "")
qf_layer(game      core      "shell;units;players;combat;render;interface;orders;text"
                                                               "seam;math")
qf_layer(raster    raster    "raster"                          "seam")
qf_layer(audio     audio     "audio"                           "seam")
qf_layer(platform  platform  "platform"                        "seam;raster;audio")
qf_layer(sdl       platform  "platform/sdl"                    "platform;seam;raster;audio")
qf_layer(win32     platform  "platform/win32"                  "platform;seam;raster;audio")
qf_layer(web       platform  "platform/web"                    "platform;seam;raster;audio")
qf_layer(app       app       "app"                             "seam;math;game;raster;audio;platform;sdl;win32;web")

# Headers that only .cpp files may include.
set(QF_GATHERING_HEADERS "shell/Game.h")

# The layer of a path relative to src/ (a file, or an include naming one), by the longest folder
# that holds it; "" when no layer holds it.
function(qf_layer_of path result)
  set(found "")
  set(longest 0)
  foreach(layer IN LISTS QF_LAYERS)
    foreach(folder IN LISTS QF_LAYER_FOLDERS_${layer})
      string(LENGTH "${folder}/" length)
      string(SUBSTRING "${path}" 0 ${length} start)
      if(start STREQUAL "${folder}/" AND length GREATER longest)
        set(found ${layer})
        set(longest ${length})
      endif()
    endforeach()
  endforeach()
  set(${result} "${found}" PARENT_SCOPE)
endfunction()
