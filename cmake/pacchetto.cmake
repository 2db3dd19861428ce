# SPDX-License-Identifier: GPL-3.0-or-later
# Windows packages: a portable ZIP and an NSIS installer (cmake/NSIS.template.in),
# both made of what the install step puts in the prefix.
set(CPACK_PACKAGE_NAME "Boussinesq")
set(CPACK_PACKAGE_VENDOR "Zelmoro s.t.")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Distribuzione delle tensioni sotto una fondazione nastriforme secondo Boussinesq")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Boussinesq")
set(CPACK_PACKAGE_FILE_NAME "boussinesq-${PROJECT_VERSION}-win64")
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_NSIS_MUI_ICON "${CMAKE_SOURCE_DIR}/app/boussinesq.ico")
set(CPACK_NSIS_MUI_UNIICON "${CMAKE_SOURCE_DIR}/app/boussinesq.ico")
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}")
# The installer's licence page shows the notice that says which licence covers what.
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_BINARY_DIR}/licenze/LEGGIMI.txt")

# The licences of what the packages ship, beside the program, as Windows text
# (CRLF); the notice (UTF-8 with its mark, for Notepad and the installer's
# page) also beside the program.
foreach(l LEGGIMI.txt LGPL-3.txt GPL-3.txt GCC-RUNTIME-LIBRARY-EXCEPTION-3.1.txt winpthreads.txt)
  configure_file(${CMAKE_SOURCE_DIR}/licenze/${l} ${CMAKE_BINARY_DIR}/licenze/${l} @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/licenze/${l} DESTINATION licenze)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/licenze/LEGGIMI.txt DESTINATION .)
# The Italian user guide, opened from the Start menu.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/guida/ DESTINATION guida)

include(CPack)
