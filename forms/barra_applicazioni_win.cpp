// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/barra_applicazioni.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

namespace forms {

// Windows gives an owned window no task bar button and leaves it out of
// Alt+Tab; with WS_EX_APPWINDOW it has both, and keeps its owner (which keeps
// it, and a message over it, above the main window). Qt keeps the extended
// style it finds, as long as the window's flags are not changed again.
void nella_barra_delle_applicazioni(QWidget* w) {
  // Only Windows' own platform gives a window a real handle: elsewhere (the
  // offscreen one of the tests) winId() is a number of Qt's, which may be the
  // handle of another program's window, and changing that one's style waits
  // for that program to answer (seen under wine: two tests, each waiting on
  // the other's window, for ever).
  if (QGuiApplication::platformName() != QLatin1String("windows")) return;
  const HWND h = reinterpret_cast<HWND>(w->winId());
  DWORD processo = 0;
  if (!IsWindow(h) || GetWindowThreadProcessId(h, &processo) == 0 || processo != GetCurrentProcessId()) return;
  SetWindowLongPtrW(h, GWL_EXSTYLE, GetWindowLongPtrW(h, GWL_EXSTYLE) | WS_EX_APPWINDOW);
}

}  // namespace forms
