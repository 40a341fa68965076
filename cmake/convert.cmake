# Build-time conversions of the documents, run as
#   cmake -DMODE=gzip|crlf|man-text -DIN=FILE -DOUT=FILE -P convert.cmake
# gzip:     compressed as Debian wants it (gzip -9n: no name, no time stamp)
# crlf:     line ends turned into CR LF, for Windows
# man-text: a manual page set as plain UTF-8 text with CR LF line ends
cmake_minimum_required(VERSION 3.20)
if(MODE STREQUAL "gzip")
  execute_process(COMMAND gzip -9n -c ${IN} OUTPUT_FILE ${OUT}
                  COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()
if(MODE STREQUAL "man-text")
  # -P-cbou: no escape sequences, no bold, underline or overstrike.
  execute_process(COMMAND groff -man -Tutf8 -P-cbou ${IN}
                  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
elseif(MODE STREQUAL "crlf")
  file(READ ${IN} text)
else()
  message(FATAL_ERROR "MODE must be gzip, crlf or man-text")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
