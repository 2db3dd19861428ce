#include <windows.h>

#include "calcola/console.h"

namespace calcola {

void prepara_console() {
  SetConsoleOutputCP(CP_UTF8);
}

}  // namespace calcola
