// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/memoria_tela.h"

#include <sys/mman.h>

namespace output {

void* nuova_tela() {
  void* m = mmap(nullptr, kByteTela, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
#ifdef MADV_DONTFORK
  // Should a child ever be forked (the opener is started with posix_spawn,
  // which copies nothing), these pages stay writable without a fault. Refused,
  // it costs nothing.
  madvise(m, kByteTela, MADV_DONTFORK);
#endif
  return m;
}

void libera_tela(void* memoria) {
  munmap(memoria, kByteTela);
}

}  // namespace output
