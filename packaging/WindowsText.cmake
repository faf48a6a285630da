# Writes a text file for Windows, with its line ends: INPUT as it stands, or the manual page
# MANUAL rendered as plain text by GROFF under a line of HEADER (the zip's README.txt).
#   cmake [-DINPUT=FILE | -DMANUAL=FILE -DGROFF=PROGRAM -DHEADER=TEXT] -DOUTPUT=FILE -P WindowsText.cmake
if(DEFINED MANUAL)
  if(NOT GROFF)
    message(FATAL_ERROR "${MANUAL}: groff is needed to render the manual as text")
  endif()
  # Plain ASCII, one long page without page breaks, no hyphenation, 78 columns.
  execute_process(COMMAND "${GROFF}" -man -Tascii -P-cbou -rLL=78n -rHY=0 -rcR=1 -ww "${MANUAL}"
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
    message(FATAL_ERROR "${MANUAL}: groff could not render it: ${status} ${errors}")
  endif()
  set(text "${HEADER}\n\n${text}")
else()
  file(READ "${INPUT}" text)
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
