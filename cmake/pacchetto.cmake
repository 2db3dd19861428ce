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
include(CPack)
