// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A progress line on the standard error, where someone reads it (a
// terminal): its phase and how far it is ("verifica 30.000 di 100.000"),
// at most ten times a second, from the first step; cleared when it goes.

#include <QElapsedTimer>
#include <QString>

namespace calcola {

class Avanzamento {
 public:
  Avanzamento(bool attivo, QString fase, qint64 totale);
  ~Avanzamento();
  Avanzamento(const Avanzamento&) = delete;
  Avanzamento& operator=(const Avanzamento&) = delete;

  // `n` of the total done.
  void passo(qint64 n);

 private:
  bool attivo_;
  QString fase_;
  qint64 totale_;
  bool scritto_ = false;
  QElapsedTimer tempo_;
};

// 3214 as "3.214": how an Italian reads a count.
QString migliaia(qint64 n);

}  // namespace calcola
