// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work that the start-up can leave until the user sees the window.
// Speed only: the first results run's warm-up is paid after the start
// screen's first frame, not before it (bench/README.md, start-up row).

#include <functional>

class QWidget;

namespace app {

// Runs `lavoro` once, through the event loop, after `finestra` has been
// painted for the first time: what it costs is not paid before the first frame.
void dopo_il_primo_disegno(QWidget* finestra, std::function<void()> lavoro);

}  // namespace app
