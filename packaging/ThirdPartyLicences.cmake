# Writes, in one text file, the licences of what a program is built from besides the game's own
# code, each as Debian gives it, under a line naming the part.
#   cmake -DOUT=FILE -DHEADER=TEXT "-DPARTS=WHAT|LICENCE-FILE;..." -P ThirdPartyLicences.cmake
set(text "${HEADER}\n")
foreach(part IN LISTS PARTS)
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
