#pragma once
// A data window is a window of its own, not one the main window owns: the
// window manager then minimises it alone and lists it in the task bar and in
// Alt+Tab (an owned or transient window is minimised with its owner on
// openbox, and is left out of both on xfwm4 and Windows). It is still the
// main window's child, and goes with it; Ctrl+Tab goes from one to the next.

class QWidget;

namespace forms {

// A new top-level window, child of `root`, not yet shown.
QWidget* finestra_propria(QWidget* root);

}  // namespace forms
