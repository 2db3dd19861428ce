// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few kinds of widget that the main window and the input windows share.

#include <QColor>
#include <QPalette>
#include <QString>

class QLabel;
class QWidget;

namespace forms {

inline const QColor kBlu(0, 0, 255);

// An empty label one text line high, in the toolkit's default font.
QLabel* spaziatore(QWidget* genitore);

// Plain text (never rich text) in Arial at `punti` points.
QLabel* etichetta(const QString& testo, int punti, QWidget* genitore, bool corsivo = false);

void colora(QWidget* w, QPalette::ColorRole ruolo, const QColor& colore);

// The toolkit's default font with every property marked as set, so that a
// child of a frame keeps it instead of inheriting the frame's caption font.
QFont carattere_predefinito();

}  // namespace forms
