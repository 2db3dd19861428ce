#include "output/memoria_tela.h"

#include <sys/mman.h>

namespace output {

void* nuova_tela() {
  void* m = mmap(nullptr, kByteTela, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
#ifdef MADV_DONTFORK
  // Refused, it costs only the speed it is there for.
  madvise(m, kByteTela, MADV_DONTFORK);
#endif
  return m;
}

void libera_tela(void* memoria) {
  munmap(memoria, kByteTela);
}

}  // namespace output
