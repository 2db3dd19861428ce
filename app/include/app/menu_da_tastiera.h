// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMainWindow;

namespace app {

// The menu bar of `finestra` from the keyboard, as desktop programs have it:
// F10 opens the first menu; Alt alone enters the bar and shows its first
// title highlighted, as the keyboard's place (the Fusion style otherwise
// highlights a title only while its menu is open); the arrows go on from there.
// No access letters: the titles' texts are fixed, Fusion underlines an access
// letter at all times, and two titles begin with the same letter.
void menu_da_tastiera(QMainWindow* finestra);

}  // namespace app
