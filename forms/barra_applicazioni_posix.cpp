// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/barra_applicazioni.h"

namespace forms {

// On X11 Qt declares a plain window transient for no other window, and the
// window manager lists it on its own.
void nella_barra_delle_applicazioni(QWidget*) {}

}  // namespace forms
