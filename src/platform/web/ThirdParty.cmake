# Writes the licences of what the page's program is built from besides the game: emscripten's
# runtime and C and C++ libraries, nlohmann's JSON, and the DejaVu glyphs, as Debian gives them.
#   cmake -DOUT=FILE -DGLYPHS=LICENSE-OF-THE-GLYPHS -P ThirdParty.cmake
set(text "Quarkfront in the browser is built from the game's own code (LICENSE.txt) and these.\n")
foreach(part
    "emscripten: its JavaScript runtime, musl libc, libc++, libc++abi and compiler-rt|/usr/share/doc/emscripten/copyright"
    "nlohmann JSON|/usr/share/doc/nlohmann-json3-dev/copyright"
    "The DejaVu fonts, whose glyphs the game draws its text with|${GLYPHS}")
  string(REPLACE "|" ";" part "${part}")
  list(GET part 0 what)
  list(GET part 1 file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: the licence of ${what}")
  endif()
  file(READ "${file}" licence)
  string(APPEND text "\n\n==== ${what} ====\n\n${licence}")
endforeach()
file(WRITE "${OUT}" "${text}")
