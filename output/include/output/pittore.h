// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints a composed diagram (diagramma.h) on a 600 x 600 RGB picture.

#include <QImage>
#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/diagramma.h"
#include "output/fonti_diagramma.h"
#include "output/tele.h"
#include "sistema/risultato.h"

namespace output {

// On a picture from `tele` if given, on new memory otherwise.
QImage dipingi(const Disegno& disegno, const QString& famiglia, Tele* tele = nullptr);

}  // namespace output
