#include "sistema/priorita.h"

#include <sys/resource.h>
#include <unistd.h>

namespace sistema {

void cedi_al_filo_dell_interfaccia() {
#ifdef __linux__
  // On Linux each thread has a nice value of its own; refused, it only costs the window a little speed.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace sistema
