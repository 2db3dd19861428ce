#include "sistema/priorita.h"

#include <windows.h>

namespace sistema {

void cedi_al_filo_dell_interfaccia() {
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

int processore_attuale() {
  return -1;
}

void lascia_il_processore(int) {}

void cedi_nella_consegna() {
  cedi_al_filo_dell_interfaccia();
}

}  // namespace sistema
