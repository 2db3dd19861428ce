// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/elementi.h"

#include <QApplication>
#include <QLabel>

#include "forms/accessibilita.h"

namespace forms {

// Builds the labels, spacers, fonts and colours that the data windows share. Setting each
// attribute of the application's font to its own value marks it as chosen, so a widget given this
// font does not inherit that attribute from its parent, such as the frame's Arial 9.
QFont carattere_predefinito() {
  QFont f = QApplication::font();
  f.setFamily(f.family());
  f.setPointSizeF(f.pointSizeF());
  f.setWeight(f.weight());
  f.setItalic(f.italic());
  f.setUnderline(f.underline());
  f.setStrikeOut(f.strikeOut());
  f.setStretch(f.stretch());
  return f;
}

QLabel* spaziatore(QWidget* genitore) {
  auto* l = new QLabel(genitore);
  l->setFont(carattere_predefinito());
  l->setMinimumHeight(l->fontMetrics().height());  // an empty label would take no height
  segna_come_spaziatore(l);
  return l;
}

QLabel* etichetta(const QString& testo, int punti, QWidget* genitore, bool corsivo) {
  auto* l = new QLabel(testo, genitore);
  // Otherwise Qt would guess, and might read a caption as rich text.
  l->setTextFormat(Qt::PlainText);
  QFont f(QStringLiteral("Arial"), punti);
  f.setItalic(corsivo);
  l->setFont(f);
  return l;
}

void colora(QWidget* w, QPalette::ColorRole ruolo, const QColor& colore) {
  // Changed on a copy, so the other roles keep their colours.
  QPalette p = w->palette();
  p.setColor(ruolo, colore);
  w->setPalette(p);
}

}  // namespace forms
