// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A request to stop (Ctrl+C, SIGTERM, the terminal closed; on Windows the
// console's Ctrl+C, Ctrl+Break and close): the case being written finishes
// and no later one starts.

#include <QString>

namespace calcola {

// Call once at start.
void ascolta_le_interruzioni();

// Whether a stop was asked for; on any thread.
bool interruzione_chiesta();

// A second request ends the program at once (POSIX), after removing this
// file, the table's temporary, which no later start-up would know as the
// program's; empty: none. What else it leaves, the next start-up repairs:
// the report's record cuts the series back, the picture's temporary goes.
void alla_seconda_togli(const QString& temporaneo);

}  // namespace calcola
