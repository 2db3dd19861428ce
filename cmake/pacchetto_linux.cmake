# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by CPack from the same build and install step as a
# plain `cmake --install`: both programs, the menu entry, the icon, the
# AppStream metadata and the manual pages. Its dependencies are found by
# dpkg-shlibdeps from the binaries; only what no binary links to is named here.
include(GNUInstallDirs)

set(BOUSSINESQ_DOC ${CMAKE_INSTALL_DATADIR}/doc/boussinesq)

# Manual pages and the changelog, compressed as Debian wants them (no name or time in the gzip header).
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
boussinesq_compresso(${CMAKE_SOURCE_DIR}/cmake/debian/changelog doc/changelog.gz)
add_custom_target(pacchetto_compressi ALL DEPENDS ${BOUSSINESQ_COMPRESSI})

install(FILES ${CMAKE_BINARY_DIR}/pacchetto/man1/boussinesq.1.gz ${CMAKE_BINARY_DIR}/pacchetto/man1/boussinesq-calcola.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/pacchetto/it/man1/boussinesq.1.gz
              ${CMAKE_BINARY_DIR}/pacchetto/it/man1/boussinesq-calcola.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/it/man1)
install(FILES ${CMAKE_SOURCE_DIR}/app/it.zelmoro.boussinesq.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${CMAKE_BINARY_DIR}/pacchetto/doc/changelog.gz
        DESTINATION ${BOUSSINESQ_DOC} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME boussinesq)
set(CPACK_PACKAGE_VENDOR "Zelmoro s.t.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelmoro s.t. <boussinesq@zelmoro.it>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stress under a strip foundation by Boussinesq's solution")
# The long description; CPack puts the summary before it as the synopsis.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator for structural and geotechnical engineers: the vertical
stress under a uniformly loaded strip foundation by Boussinesq's elastic
solution, on a fixed grid of ten abscissae and twelve depths, drawn as a
diagram and written to a printable HTML report. The interface is in Italian.

boussinesq-calcola writes the same report and diagram from the command line,
for scripts and parametric studies.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Sans stands in for Arial in the diagram (no binary links to a font);
# the desktop's opener shows the diagram and the reference documents.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}")
include(CPack)
