// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <atomic>

#include <QString>

#include "calcola/interruzione.h"

namespace calcola {

namespace {

std::atomic<bool> chiesta{false};  // set on the console's own thread, read by the series' loop

BOOL WINAPI al_controllo(DWORD evento) {
  chiesta.store(true);
  // A closing console, a logoff or a shutdown ends the process when this
  // returns: wait here (Windows allows about five seconds) while the series
  // ends its case and the program exits, which ends this wait too.
  if (evento == CTRL_CLOSE_EVENT || evento == CTRL_LOGOFF_EVENT || evento == CTRL_SHUTDOWN_EVENT) Sleep(4500);
  return TRUE;
}

}  // namespace

void ascolta_le_interruzioni() {
  SetConsoleCtrlHandler(al_controllo, TRUE);
}

bool interruzione_chiesta() {
  return chiesta.load();
}

// Windows keeps an open file from being removed: a second request waits, as the first, for the case to end.
void alla_seconda_togli(const QString&) {}

}  // namespace calcola
