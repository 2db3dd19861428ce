#pragma once
// A request to stop (Ctrl+C, SIGTERM, the terminal closed; on Windows the
// console's Ctrl+C, Ctrl+Break and close): the case being written finishes
// and no later one starts.

namespace calcola {

// Call once at start.
void ascolta_le_interruzioni();

// Whether a stop was asked for; on any thread.
bool interruzione_chiesta();

}  // namespace calcola
