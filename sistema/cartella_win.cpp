#include "sistema/cartella.h"

namespace sistema {

// Windows names are UTF-16: every folder's name comes back the same.
Cartella Cartella::corrente() {
  return Cartella(QDir::current());
}

}  // namespace sistema
