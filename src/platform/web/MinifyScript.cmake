# Minifies the page's JavaScript in place, as emscripten does above -O1, with its own optimizer:
# what nothing calls is left out, then the white space.
#   cmake -DNODE=<node> -DOPTIMIZER=<acorn-optimizer.js> -DMODULES=<acorn's folder> -DJS=<file>
#         -P MinifyScript.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${MODULES} ${NODE} ${OPTIMIZER} ${JS}
          JSDCE minifyWhitespace
  OUTPUT_FILE ${JS}.min COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${JS}.min ${JS})
