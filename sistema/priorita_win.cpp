// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/priorita.h"

#include <windows.h>

#include <thread>

namespace sistema {

// Lowers worker threads below normal priority and counts the processors the process may use; the
// current processor is reported as -1.
void cedi_al_filo_dell_interfaccia() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

int processore_attuale() {
  return -1;
}

void lascia_il_processore(int) {}

int processori_consentiti() {
  DWORD_PTR del_processo = 0;
  DWORD_PTR del_sistema = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &del_processo, &del_sistema))
    return static_cast<int>(std::thread::hardware_concurrency());
  int n = 0;
  // Each pass clears the lowest set bit: 0b1011 becomes 0b1010, 0b1000, then 0, so n is 3.
  for (; del_processo != 0; del_processo &= del_processo - 1) ++n;
  return n;
}

void cedi_nella_consegna() {
  cedi_al_filo_dell_interfaccia();
}

}  // namespace sistema
