#include "output/memoria_tela.h"

#include <new>

namespace output {

// Windows has no fork: the memory is kept only so its pages stay mapped.
void* nuova_tela() {
  return ::operator new(kByteTela, std::nothrow);
}

void libera_tela(void* memoria) {
  ::operator delete(memoria);
}

}  // namespace output
