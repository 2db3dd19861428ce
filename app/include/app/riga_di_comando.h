// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop program does before it has a window: --help and --version
// answered without a display, and a display that cannot be opened told in
// Italian with status 1 (Qt's own fatal message is in English, and aborts).

#include <functional>
#include <optional>

namespace app {

// The exit status when argv asked for --help (-h) or --version, which are
// then answered on the standard output; none otherwise.
std::optional<int> rispondi_senza_finestre(int argc, char* argv[]);

// Runs `crea` (the application object's construction); a fatal error Qt
// meets meanwhile (no display, no platform plugin) ends the program with the
// Italian message on the standard error and status 1.
void apri_lo_schermo(const std::function<void()>& crea);

}  // namespace app
