// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram's picture as JPEG, with the encoder's defaults, as a plain
// ".jpg" save would use them.

#include <QByteArray>
#include <QImage>

#include "sistema/risultato.h"

namespace output {

inline const QString kNomeDiagramma = QStringLiteral("intelaiata.jpg");

// The picture's bytes, or the encoder's own reason (for the user). No font,
// no widget: on any thread, once carica_codificatore_jpeg() has run.
sistema::Risultato<QByteArray> codifica_jpeg(const QImage& immagine);

// Loads the encoder (Qt's JPEG plugin where it is the one used), once per
// process. Call it on the UI thread before
// encoding on another: on Windows a plugin first loaded by a thread that is not
// Qt's own breaks the program's exit (seen under wine as a crash in Qt Core).
void carica_codificatore_jpeg();

}  // namespace output
