# SPDX-License-Identifier: GPL-3.0-or-later
# Install-time half of distribuzione_windows.cmake: copies beside the program
# every DLL that it or its plugins import, directly or through another DLL,
# except those of Windows itself. Names are matched without regard to case, as
# Windows does; file(GET_RUNTIME_DEPENDENCIES) does not on a Linux host.

# DLLs every Windows has: never shipped.
set(di_sistema
    advapi32 authz comdlg32 d3d9 d3d11 d3d12 dwmapi dwrite dxgi gdi32 imm32 kernel32 mpr msvcrt netapi32
    ole32 oleaut32 setupapi shcore shell32 shlwapi user32 userenv uxtheme version winmm ws2_32 wtsapi32)

set(disponibili)
foreach(cartella IN LISTS BOUSSINESQ_CARTELLE_DLL)
  file(GLOB trovate "${cartella}/*.dll")
  list(APPEND disponibili ${trovate})
endforeach()

set(da_leggere "${BOUSSINESQ_ESEGUIBILE}" ${BOUSSINESQ_PLUGIN})
set(viste)
set(da_copiare)
while(da_leggere)
  list(POP_FRONT da_leggere file_pe)
  execute_process(COMMAND "${BOUSSINESQ_OBJDUMP}" -p "${file_pe}" OUTPUT_VARIABLE intestazioni RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "cannot read the imports of ${file_pe}")
  endif()
  string(REGEX MATCHALL "DLL Name: [^\n]+" importate "${intestazioni}")
  foreach(riga IN LISTS importate)
    string(REPLACE "DLL Name: " "" dll "${riga}")
    string(TOLOWER "${dll}" nome)
    if(nome IN_LIST viste OR nome MATCHES "^(api|ext)-ms-")
      continue()
    endif()
    list(APPEND viste "${nome}")
    string(REGEX REPLACE "\\.dll$" "" radice "${nome}")
    if(radice IN_LIST di_sistema)
      continue()
    endif()
    set(percorso)
    foreach(candidata IN LISTS disponibili)
      get_filename_component(base "${candidata}" NAME)
      string(TOLOWER "${base}" base)
      if(base STREQUAL nome)
        set(percorso "${candidata}")
        break()
      endif()
    endforeach()
    if(NOT percorso)
      message(FATAL_ERROR "DLL needed by ${file_pe} not found: ${dll} (looked in ${BOUSSINESQ_CARTELLE_DLL})")
    endif()
    list(APPEND da_copiare "${percorso}")
    list(APPEND da_leggere "${percorso}")
  endforeach()
endwhile()
file(INSTALL ${da_copiare} DESTINATION "${CMAKE_INSTALL_PREFIX}")

# Shipped without their debug sections and symbol tables (half the package's size); the
# program's own are kept apart in the build folder, for reading a crash.
get_filename_component(programma "${BOUSSINESQ_ESEGUIBILE}" NAME)
file(MAKE_DIRECTORY "${BOUSSINESQ_SIMBOLI}")
execute_process(COMMAND "${BOUSSINESQ_OBJCOPY}" --only-keep-debug "${BOUSSINESQ_ESEGUIBILE}"
                        "${BOUSSINESQ_SIMBOLI}/${programma}.debug" RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "cannot keep the debug information of ${programma}")
endif()
set(da_spogliare "${CMAKE_INSTALL_PREFIX}/${programma}")
foreach(dll IN LISTS da_copiare)
  get_filename_component(nome "${dll}" NAME)
  list(APPEND da_spogliare "${CMAKE_INSTALL_PREFIX}/${nome}")
endforeach()
foreach(file_pe IN LISTS da_spogliare)
  execute_process(COMMAND "${BOUSSINESQ_STRIP}" --strip-unneeded "${file_pe}" RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "cannot strip ${file_pe}")
  endif()
endforeach()
