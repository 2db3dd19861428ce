# SPDX-License-Identifier: GPL-3.0-or-later
# The program's layers. Each is a static library in a folder of its own, with
# its headers in the folder's include/<layer>/, and names the layers it may
# use. The compiler holds the direction: a layer's files see only the layer's
# own include/ and those of the layers it links to, so an include of any other
# layer's header, in quotes or in angle brackets, does not build. What the
# compiler cannot see, an include that climbs out of its folder ("../"), the
# build refuses (controlla_inclusioni.cmake), in the layers and in the
# programs' own files alike.
#
#   boussinesq_strato(nome [SENZA_QT] SORGENTI f... [USA strato...] [LIBRERIE lib...])
#   boussinesq_controlla_inclusioni(target f...)
#
# SENZA_QT: the standard library only, so no Qt library may be linked (and no
# Qt header is then found). LIBRERIE: what else it links to, publicly.

function(boussinesq_controlla_inclusioni bersaglio)
  set(file_controllati "")
  foreach(f IN LISTS ARGN)
    list(APPEND file_controllati ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  set(stampo ${CMAKE_CURRENT_BINARY_DIR}/${bersaglio}_inclusioni.ok)
  add_custom_command(
    OUTPUT ${stampo}
    COMMAND ${CMAKE_COMMAND} "-DFILE=${file_controllati}" -DRADICE=${PROJECT_SOURCE_DIR} -DSTAMPO=${stampo}
            -P ${PROJECT_SOURCE_DIR}/cmake/controlla_inclusioni.cmake
    DEPENDS ${file_controllati} ${PROJECT_SOURCE_DIR}/cmake/controlla_inclusioni.cmake
    COMMENT "Inclusioni di ${bersaglio}"
    VERBATIM)
  add_custom_target(${bersaglio}_inclusioni DEPENDS ${stampo})
  add_dependencies(${bersaglio} ${bersaglio}_inclusioni)
endfunction()

function(boussinesq_strato nome)
  cmake_parse_arguments(S "SENZA_QT" "" "SORGENTI;USA;LIBRERIE" ${ARGN})
  foreach(usato IN LISTS S_USA)
    get_property(dichiarato GLOBAL PROPERTY BOUSSINESQ_STRATO_${usato})
    if(NOT dichiarato)
      message(FATAL_ERROR "boussinesq_strato(${nome}): ${usato} is not a layer declared before it")
    endif()
  endforeach()
  if(S_SENZA_QT)
    foreach(libreria IN LISTS S_LIBRERIE S_USA)
      if(libreria MATCHES "^Qt")
        message(FATAL_ERROR "boussinesq_strato(${nome}): the standard library only, not ${libreria}")
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY BOUSSINESQ_STRATO_${nome} TRUE)

  add_library(${nome} STATIC ${S_SORGENTI})
  target_include_directories(${nome} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${nome} PUBLIC ${S_USA} ${S_LIBRERIE})
  boussinesq_controlla_inclusioni(${nome} ${S_SORGENTI})
endfunction()
