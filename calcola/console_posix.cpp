#include <unistd.h>

#include "calcola/console.h"

namespace calcola {

void prepara_console() {}  // a terminal here takes UTF-8 as it comes

bool errore_su_terminale() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace calcola
