# SPDX-License-Identifier: GPL-3.0-or-later
# What a Linux desktop installs beside the programs, as `cmake --install`
# puts it and the Debian package (debian/) takes it: the AppStream metadata
# the manual pages and the user guide. The rest of the documentation folder is debhelper's.
include(GNUInstallDirs)

# Manual pages, compressed as Debian wants them (no name or time in the gzip header).
find_program(BOUSSINESQ_GZIP gzip REQUIRED)
function(boussinesq_compresso sorgente destinazione)
  set(uscita ${CMAKE_BINARY_DIR}/pacchetto/${destinazione})
  get_filename_component(cartella ${uscita} DIRECTORY)
  add_custom_command(OUTPUT ${uscita}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${cartella}
                     COMMAND ${BOUSSINESQ_GZIP} -9nc ${sorgente} > ${uscita}
                     DEPENDS ${sorgente} VERBATIM)
  list(APPEND BOUSSINESQ_COMPRESSI ${uscita})
  set(BOUSSINESQ_COMPRESSI ${BOUSSINESQ_COMPRESSI} PARENT_SCOPE)
endfunction()
# The Italian pages in the Italian section, the English ones in the default one.
boussinesq_compresso(${CMAKE_SOURCE_DIR}/app/boussinesq.1 it/man1/boussinesq.1.gz)
boussinesq_compresso(${CMAKE_SOURCE_DIR}/calcola/boussinesq-calcola.1 it/man1/boussinesq-calcola.1.gz)
boussinesq_compresso(${CMAKE_SOURCE_DIR}/app/boussinesq.en.1 man1/boussinesq.1.gz)
boussinesq_compresso(${CMAKE_SOURCE_DIR}/calcola/boussinesq-calcola.en.1 man1/boussinesq-calcola.1.gz)
add_custom_target(pacchetto_compressi ALL DEPENDS ${BOUSSINESQ_COMPRESSI})

install(FILES ${CMAKE_BINARY_DIR}/pacchetto/man1/boussinesq.1.gz ${CMAKE_BINARY_DIR}/pacchetto/man1/boussinesq-calcola.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/pacchetto/it/man1/boussinesq.1.gz
              ${CMAKE_BINARY_DIR}/pacchetto/it/man1/boussinesq-calcola.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/it/man1)
install(FILES ${CMAKE_SOURCE_DIR}/app/it.zelmoro.boussinesq.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The Italian user guide, with the pictures the tests take of the program.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/guida/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/guida)
