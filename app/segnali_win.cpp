// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/segnali.h"

namespace app {

// A Windows program with windows is asked to end through them (WM_CLOSE,
// the session's end), which Qt turns into the main window's close.
void esci_ai_segnali(QObject*) {}

}  // namespace app
