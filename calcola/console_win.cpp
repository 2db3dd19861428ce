#include <windows.h>

#include "calcola/console.h"

namespace calcola {

void prepara_console() {
  SetConsoleOutputCP(CP_UTF8);
}

bool errore_su_terminale() {
  DWORD modo = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo) != 0;
}

}  // namespace calcola
