#pragma once
// Opens a file with the application the desktop associates with its type, or
// a web address in the default browser, through the platform's own opener:
// ShellExecute on Windows, xdg-open elsewhere. Returns whether the desktop
// took the request. Blocking, on any thread: the hand-off (consegna) calls it
// on a thread of the request's own.
//
// Not QDesktopServices::openUrl: Qt holds one lock of its own across every
// call of it, so a single association that hangs would hold up every later
// request of the program.

#include <QUrl>

namespace sistema {

bool apri_sul_desktop(const QUrl& url);

}  // namespace sistema
