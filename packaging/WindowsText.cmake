# Writes a text file for Windows: INPUT with its line ends made Windows' own.
#   cmake -DINPUT=FILE -DOUTPUT=FILE -P WindowsText.cmake
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}" "${text}")
