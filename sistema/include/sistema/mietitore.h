// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One thread that waits for every program the hand-off starts (the desktop's
// opener, and whatever it runs in its place), however long each one lives:
// no zombie is left, and no thread per program waits for it. POSIX only
// (mietitore_posix.cpp); on Windows the shell starts its programs itself.

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace sistema {

// Follows `figlio`, a child of this process: `uscito` gets, on the reaper's
// thread, true when it ends with status 0 and false when it ends otherwise,
// or true once it has been running for `entro` (an opener that stays is
// running what it opened). Told once; the child is reaped whenever it ends.
void segui_il_figlio(pid_t figlio, std::chrono::milliseconds entro, std::function<void(bool uscito)> uscito);

}  // namespace sistema
