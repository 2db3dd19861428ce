// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+Tab goes to the program's next window (Ctrl+Shift+Tab to the one
// before), restoring it if minimised: a keyboard way back to a data window on
// any desktop, whatever its task bar or Alt+Tab list shows. Ctrl+F6 and
// Ctrl+Shift+F6 do the same, as in Windows programs; xfwm4 and fluxbox keep
// Ctrl+F6 for their sixth workspace, so it never reaches a program there.

class QWidget;

namespace forms {

// The main window first, then its data windows in the order they opened.
void installa_giro_finestre(QWidget* principale);

}  // namespace forms
