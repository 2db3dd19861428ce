// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data window in the system's list of the program's windows (the task bar
// and Alt+Tab), as the main window is.

class QWidget;

namespace forms {

// Lists `w`, a top-level window with an owner, where the system would leave
// an owned window out. Before it is first shown.
void nella_barra_delle_applicazioni(QWidget* w);

}  // namespace forms
