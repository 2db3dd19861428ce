// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/priorita.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <optional>
#include <thread>

namespace sistema {

void cedi_al_filo_dell_interfaccia() {
#ifdef __linux__
  // A lower nice value alone does not keep a woken worker from taking the UI
  // thread's processor at once: the scheduler lets a thread that has slept run
  // first. A batch thread is never run ahead of the one it wakes, and it keeps
  // its share of the processor (an idle-class thread would starve while the
  // machine is busy: seconds a run with every core taken). Either call refused
  // only costs the window a little speed.
  const sched_param nessuna{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &nessuna);
  // On Linux each thread has a nice value of its own.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

#ifdef __linux__

int processore_attuale() {
  return sched_getcpu();
}

void lascia_il_processore(int processore) {
  // What the thread was allowed when it first asked, not what the last call left.
  thread_local const std::optional<cpu_set_t> consentiti = []() -> std::optional<cpu_set_t> {
    cpu_set_t m;
    CPU_ZERO(&m);
    if (sched_getaffinity(0, sizeof m, &m) != 0) return std::nullopt;
    return m;
  }();
  if (!consentiti) return;
  cpu_set_t m = *consentiti;
  // With two processors only, the other one is the display server's as it
  // repaints the window: the writer there would hold it up instead.
  if (processore >= 0 && processore < CPU_SETSIZE && CPU_ISSET(processore, &m) && CPU_COUNT(&m) > 2)
    CPU_CLR(processore, &m);
  // Refused (the processors taken away meanwhile), the thread runs where it did.
  sched_setaffinity(0, sizeof m, &m);
}

int processori_consentiti() {
  cpu_set_t m;
  CPU_ZERO(&m);
  if (sched_getaffinity(0, sizeof m, &m) != 0) return static_cast<int>(std::thread::hardware_concurrency());
  return CPU_COUNT(&m);
}

#else

int processore_attuale() {
  return -1;
}

void lascia_il_processore(int) {}

int processori_consentiti() {
  return static_cast<int>(std::thread::hardware_concurrency());
}

#endif

void cedi_nella_consegna() {}

}  // namespace sistema
