// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file's path in a message, between « and », kept on one line where it
// fits and broken only after a folder separator where it does not. Qt would
// break it where Unicode allows, right after a drive's colon ("C:" on one
// line, the folders on the next), and never after a backslash. The shown
// text carries invisible marks for that (a word joiner between the path's
// characters, and, in a path wider than a line, a zero-width space after
// each separator); the exact text is the one without them.

#include <QFontMetricsF>
#include <QString>

namespace forms {

// `riga`: the width of a line in `m`'s font, in pixels.
QString con_percorsi_interi(const QString& testo, const QFontMetricsF& m, qreal riga);
QString senza_giunzioni(const QString& testo);

}  // namespace forms
