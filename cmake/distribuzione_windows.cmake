# SPDX-License-Identifier: GPL-3.0-or-later
# Deployment of a mingw build without windeployqt: the program, the DLLs it
# loads (Qt's and the mingw runtime's, found by reading the imports) and the
# Qt plugins it needs, all in the install prefix's root as Windows programs
# have them. A DLL that is neither found nor part of Windows fails the install.

set(BOUSSINESQ_PLUGIN_WINDOWS
    "platforms=Qt6::QWindowsIntegrationPlugin"
    "imageformats=Qt6::QJpegPlugin"
    "imageformats=Qt6::QGifPlugin"
    "styles=Qt6::QWindowsVistaStylePlugin")

function(boussinesq_distribuzione_windows bersaglio)
  set(plugin_file)
  foreach(voce IN LISTS BOUSSINESQ_PLUGIN_WINDOWS)
    string(REPLACE "=" ";" parti "${voce}")
    list(GET parti 0 cartella)
    list(GET parti 1 plugin)
    if(NOT TARGET ${plugin})
      message(FATAL_ERROR "Qt plugin ${plugin} not found: the Windows package would not start without it")
    endif()
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${cartella})
    list(APPEND plugin_file "$<TARGET_FILE:${plugin}>")
  endforeach()

  set(cartelle_dll "$<TARGET_FILE_DIR:Qt6::Core>")
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE trovata
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${trovata}" OR NOT EXISTS "${trovata}")
      message(FATAL_ERROR "mingw runtime ${dll} not found beside ${CMAKE_CXX_COMPILER}")
    endif()
    get_filename_component(cartella "${trovata}" DIRECTORY)
    get_filename_component(cartella "${cartella}" REALPATH)
    list(APPEND cartelle_dll "${cartella}")
  endforeach()

  find_program(BOUSSINESQ_OBJDUMP NAMES x86_64-w64-mingw32-objdump objdump REQUIRED)
  find_program(BOUSSINESQ_OBJCOPY NAMES x86_64-w64-mingw32-objcopy objcopy REQUIRED)
  find_program(BOUSSINESQ_STRIP NAMES x86_64-w64-mingw32-strip strip REQUIRED)
  install(CODE "
    cmake_policy(VERSION 3.21)
    set(BOUSSINESQ_OBJDUMP [==[${BOUSSINESQ_OBJDUMP}]==])
    set(BOUSSINESQ_OBJCOPY [==[${BOUSSINESQ_OBJCOPY}]==])
    set(BOUSSINESQ_STRIP [==[${BOUSSINESQ_STRIP}]==])
    set(BOUSSINESQ_SIMBOLI [==[${CMAKE_BINARY_DIR}/simboli]==])
    set(BOUSSINESQ_ESEGUIBILE [==[$<TARGET_FILE:${bersaglio}>]==])
    set(BOUSSINESQ_PLUGIN [==[${plugin_file}]==])
    set(BOUSSINESQ_CARTELLE_DLL [==[${cartelle_dll}]==])
    include([==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/installa_dll.cmake]==])
  ")
endfunction()
