// SPDX-License-Identifier: GPL-3.0-or-later
#include "calcola/avanzamento.h"

#include <utility>

#include "calcola/console.h"

namespace calcola {

// Keeps one progress line on the standard error, redrawn in place: each write returns to the
// line's start and clears it first. passo() draws the first call and the one that reaches the
// total at once, others only after 100 ms; the destructor clears the line only if one was drawn.
Avanzamento::Avanzamento(bool attivo, QString fase, qint64 totale)
    : attivo_(attivo), fase_(std::move(fase)), totale_(totale) {
  tempo_.start();
}

Avanzamento::~Avanzamento() {
  if (scritto_) scrivi_errore(QStringLiteral("\r\x1b[K"));
}

void Avanzamento::passo(qint64 n) {
  if (!attivo_ || (scritto_ && tempo_.elapsed() < 100 && n != totale_)) return;
  tempo_.restart();
  scrivi_errore(QStringLiteral("\r\x1b[K%1 %2 di %3").arg(fase_, migliaia(n), migliaia(totale_)));
  scritto_ = true;
}

QString migliaia(qint64 n) {
  QString cifre = QString::number(n < 0 ? -n : n);
  // Working from the right keeps the remaining positions valid: 1234567 gets a point at 4, then at
  // 1, giving 1.234.567.
  for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, QLatin1Char('.'));
  return n < 0 ? QLatin1Char('-') + cifre : cifre;
}

}  // namespace calcola
