# Fails when a file of a layer includes a header of a layer it may not use.
# -DFILE: the layer's files; -DAMMESSE: the folders it may include from;
# -DSENZA_QT: no Qt header either;
# -DSTAMPO: written when all is well.
cmake_minimum_required(VERSION 3.21)
set(errori "")
foreach(file IN LISTS FILE)
  file(STRINGS "${file}" righe REGEX "^[ \t]*#[ \t]*include")
  foreach(riga IN LISTS righe)
    if(riga MATCHES "#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
      set(cartella "${CMAKE_MATCH_1}")
      # Every folder of the tree is a layer, or tests and tools that no layer may include.
      if(IS_DIRECTORY "${RADICE}/${cartella}" AND NOT cartella IN_LIST AMMESSE)
        file(RELATIVE_PATH nome "${RADICE}" "${file}")
        list(APPEND errori "${nome}: ${riga} (may use: ${AMMESSE})")
      endif()
    elseif(SENZA_QT AND riga MATCHES "#[ \t]*include[ \t]*<Q")
      file(RELATIVE_PATH nome "${RADICE}" "${file}")
      list(APPEND errori "${nome}: ${riga} (standard library only)")
    endif()
  endforeach()
endforeach()
if(errori)
  list(JOIN errori "\n  " testo)
  message(FATAL_ERROR "Includes across the layers' direction:\n  ${testo}")
endif()
file(WRITE "${STAMPO}" "")
