# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file includes a header by a path that climbs out of a folder
# ("../"): that reaches past the include folders through which the compiler
# holds the layers' direction. -DFILE: the files; -DSTAMPO: written when all is well.
cmake_minimum_required(VERSION 3.21)
set(errori "")
foreach(file IN LISTS FILE)
  file(STRINGS "${file}" righe REGEX "^[ \t]*#[ \t]*include")
  foreach(riga IN LISTS righe)
    if(riga MATCHES "#[ \t]*include[ \t]*[\"<][^\">]*\\.\\.[/\\\\]")
      file(RELATIVE_PATH nome "${RADICE}" "${file}")
      list(APPEND errori "${nome}: ${riga}")
    endif()
  endforeach()
endforeach()
if(errori)
  list(JOIN errori "\n  " testo)
  message(FATAL_ERROR "Includes by a path that leaves its folder (include the layer's header by its name):\n  ${testo}")
endif()
file(WRITE "${STAMPO}" "")
