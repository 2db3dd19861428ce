# The program's layers. Each is a static library in a folder of its own and
# names the layers it may use: it links to them, and the build fails when one
# of its files includes a header of any other layer (controlla_inclusioni.cmake).
#
#   boussinesq_strato(nome [CARTELLA dir] [SENZA_QT] SORGENTI f... [USA strato...] [LIBRERIE lib...])
#
# CARTELLA: the folder, by default the layer's name. SENZA_QT: no Qt header
# either. LIBRERIE: what else it links to, publicly.

function(boussinesq_strato nome)
  cmake_parse_arguments(S "SENZA_QT" "CARTELLA" "SORGENTI;USA;LIBRERIE" ${ARGN})
  if(NOT S_CARTELLA)
    set(S_CARTELLA ${nome})
  endif()
  set_property(GLOBAL PROPERTY BOUSSINESQ_CARTELLA_${nome} ${S_CARTELLA})

  add_library(${nome} STATIC ${S_SORGENTI})
  target_include_directories(${nome} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${nome} PUBLIC ${S_USA} ${S_LIBRERIE})

  set(ammesse ${S_CARTELLA})
  foreach(usato IN LISTS S_USA)
    get_property(cartella GLOBAL PROPERTY BOUSSINESQ_CARTELLA_${usato})
    if(NOT cartella)
      message(FATAL_ERROR "boussinesq_strato(${nome}): ${usato} is not a layer declared before it")
    endif()
    list(APPEND ammesse ${cartella})
  endforeach()
  set(file_dello_strato "")
  foreach(f IN LISTS S_SORGENTI)
    list(APPEND file_dello_strato ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()

  set(stampo ${CMAKE_CURRENT_BINARY_DIR}/${nome}_inclusioni.ok)
  add_custom_command(
    OUTPUT ${stampo}
    COMMAND ${CMAKE_COMMAND} "-DFILE=${file_dello_strato}" "-DAMMESSE=${ammesse}"
            -DSENZA_QT=${S_SENZA_QT}
            -DRADICE=${PROJECT_SOURCE_DIR} -DSTAMPO=${stampo}
            -P ${PROJECT_SOURCE_DIR}/cmake/controlla_inclusioni.cmake
    DEPENDS ${file_dello_strato} ${PROJECT_SOURCE_DIR}/cmake/controlla_inclusioni.cmake
    COMMENT "Inclusioni dello strato ${nome}"
    VERBATIM)
  add_custom_target(${nome}_inclusioni DEPENDS ${stampo})
  add_dependencies(${nome} ${nome}_inclusioni)
endfunction()
