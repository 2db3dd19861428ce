// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens a file with the application the desktop associates with its type, or
// a web address in the default browser, through the platform's own opener:
// ShellExecute on Windows, xdg-open elsewhere.
//
// Not QDesktopServices::openUrl: Qt holds one lock of its own across every
// call of it, so a single association that hangs would hold up every later
// request of the program; and it is meant for the GUI thread, which these
// requests leave free.

#include <chrono>
#include <functional>

#include <QUrl>

namespace sistema {

// Hands `url` to the opener and returns; `preso` is told later, on another
// thread, whether the desktop took it, at the latest after `entro`.
// POSIX: xdg-open is started here, without waiting; its exit status says
// (0 taken; any other refused, as 3 for "no application can open it"), and
// one still running after `entro` has found an application and runs it. One
// reaper thread (mietitore.h) waits for every opener. Windows: ShellExecute,
// which may block, on a thread of the request's own; its error codes say.
void apri_sul_desktop(const QUrl& url, std::chrono::milliseconds entro, std::function<void(bool preso)> preso);

}  // namespace sistema
