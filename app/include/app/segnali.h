// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM, SIGINT and SIGHUP end the program through its event loop, as the Exit
// entry does, so that its temporary files go with it. On Windows the session
// asks programs to close through window messages, which Qt already handles.

class QObject;

namespace app {

// Quits the application's event loop when one of the signals comes.
void esci_ai_segnali(QObject* genitore);

}  // namespace app
