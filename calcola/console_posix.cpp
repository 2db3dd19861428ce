#include "calcola/console.h"

namespace calcola {

void prepara_console() {}  // a terminal here takes UTF-8 as it comes

}  // namespace calcola
