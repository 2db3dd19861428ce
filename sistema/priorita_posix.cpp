#include "sistema/priorita.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace sistema {

void cedi_al_filo_dell_interfaccia() {
#ifdef __linux__
  // A lower nice value alone does not keep a woken worker from taking the UI
  // thread's processor at once: the scheduler lets a thread that has slept run
  // first. A batch thread is never run ahead of the one it wakes, and it keeps
  // its share of the processor (an idle-class thread would starve while the
  // machine is busy). Either call refused only costs the window a little speed.
  const sched_param nessuna{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &nessuna);
  // On Linux each thread has a nice value of its own.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

}  // namespace sistema
