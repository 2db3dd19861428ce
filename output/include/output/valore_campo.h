// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A foundation value read from its text as the windows read it: a point as
// the decimal separator, whatever the locale. Shared by the desktop
// program's window and the command-line program.

#include <QString>

#include "sistema/risultato.h"

namespace output {

// The three foundation values, in the order the window shows them.
inline const QString kCampiFondazione[] = {QStringLiteral("Base fondazione"), QStringLiteral("Ammorsamento fondazione"),
                                           QStringLiteral("Tensione di esercizio")};

// Reads `testo` as the value of field `campo` (its name as the window shows
// it): the value, or "Il campo «…» …" for the user.
sistema::Risultato<double> leggi_valore(const QString& campo, const QString& testo);

}  // namespace output
