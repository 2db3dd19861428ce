# SPDX-License-Identifier: GPL-3.0-or-later
# boussinesq_manifesto(TARGET DESCRIPTION): the application manifest in a
# Windows executable (the system reads it before the program starts): the
# Windows versions it is made for, long paths, the common controls' version 6.
function(boussinesq_manifesto bersaglio descrizione)
  if(NOT WIN32)
    return()
  endif()
  set(NOME_MANIFESTO ${bersaglio})
  set(DESCRIZIONE_MANIFESTO ${descrizione})
  set(VERSIONE_MANIFESTO ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${VERSIONE_PATCH}.0)
  set(manifesto ${CMAKE_CURRENT_BINARY_DIR}/${bersaglio}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/manifesto.manifest.in ${manifesto} @ONLY)
  # 1 is the program's own manifest, 24 the manifest resource type.
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${bersaglio}_manifesto.rc "1 24 \"${manifesto}\"\n")
  target_sources(${bersaglio} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${bersaglio}_manifesto.rc)
  set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${bersaglio}_manifesto.rc APPEND PROPERTY OBJECT_DEPENDS ${manifesto})
endfunction()
