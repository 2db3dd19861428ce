// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace forms {

// Once the window manager has put its frame around the top-level window `w`
// (its size is known only then: xfwm4's makes a 1024-pixel window wider than
// a 1024-pixel screen), the window and its frame are brought inside the
// screen's free area, narrower or lower if they must be. Once: where the
// user moves it afterwards is the user's.
void tieni_dentro_lo_schermo(QWidget* w);

}  // namespace forms
