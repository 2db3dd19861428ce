// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the diagram may be painted (fili_pittura_posix.cpp, fili_pittura_win.cpp).

namespace output {

// Whether dipingi may run on a thread other than the application's: text is
// rendered there with the same fonts, and the same bytes come out. Where it may
// not, the program paints on the UI thread.
bool pittura_su_ogni_filo();

}  // namespace output
