# Writes, in one text file, the licences of what a program is built from besides the game's own
# code, each as Debian gives it, under a line naming the component.
#   cmake -DOUT=FILE -DHEADER=TEXT "-DCOMPONENTS=WHAT|LICENCE-FILE;..." -P ThirdPartyLicences.cmake
set(text "${HEADER}\n")
foreach(component IN LISTS COMPONENTS)
  string(REPLACE "|" ";" component "${component}")
  list(GET component 0 what)
  list(GET component 1 file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing: the licence of ${what}")
  endif()
  file(READ "${file}" licence)
  string(APPEND text "\n\n==== ${what} ====\n\n${licence}")
endforeach()
file(WRITE "${OUT}" "${text}")
