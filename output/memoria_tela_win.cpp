// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/memoria_tela.h"

#include <new>

namespace output {

// Kept so that its pages stay mapped from run to run.
void* nuova_tela() {
  return ::operator new(kByteTela, std::nothrow);
}

void libera_tela(void* memoria) {
  ::operator delete(memoria);
}

}  // namespace output
