// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/barra_applicazioni.h"

#include <QWidget>

#include <windows.h>

namespace forms {

// Windows gives an owned window no task bar button and leaves it out of
// Alt+Tab; with WS_EX_APPWINDOW it has both, and keeps its owner (which keeps
// it, and a message over it, above the main window). Qt keeps the extended
// style it finds, as long as the window's flags are not changed again.
void nella_barra_delle_applicazioni(QWidget* w) {
  const HWND h = reinterpret_cast<HWND>(w->winId());
  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_APPWINDOW);
}

}  // namespace forms
