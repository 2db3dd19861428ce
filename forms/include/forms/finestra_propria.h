#pragma once
// On X11 a data window is a window of its own, not one transient for the
// main window: the window manager then minimises it alone and lists it in the
// task bar and in Alt+Tab (a transient window is minimised with its owner on
// openbox, and is left out of both on xfwm4). On Windows it stays owned by the
// main window (finestra_propria_win.cpp). It is the main window's child in Qt
// everywhere, and goes with it; Ctrl+Tab goes from one window to the next.

class QWidget;

namespace forms {

// A new top-level window, child of `root`, not yet shown.
QWidget* finestra_propria(QWidget* root);

}  // namespace forms
