// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder the program works in. It writes its report and picture to the
// folder it is started in, as designed; the one exception is its own
// installed folder (the uninstaller beside it says it was installed), where
// a shortcut or the installer's last page starts it: there it works in the
// user's own Documents\Boussinesq instead, made if missing, so that every
// user of an all-users installation gets a folder of their own and nothing
// is written among the program's files. Started from the desktop's
// application menu on Linux (its entry sets BOUSSINESQ_DAL_MENU, since a
// launcher starts programs in the home folder), it works in the documents
// folder's Boussinesq too, as the Windows shortcuts do.

namespace app {

// Call once at start-up, before the working folder is first read.
void scegli_la_cartella_di_lavoro();

}  // namespace app
