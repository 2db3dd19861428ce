// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Results runs waited for, so that their outcome is known when these return.

#include <QLineEdit>
#include <QPushButton>

#include "forms/finestre_dati.h"
#include "forms/risultati.h"
#include "forms/stato.h"

// Queued as the button queues it, then the writer drained. The general data
// must have been confirmed.
inline sistema::Esito calcola_e_attendi(const calc::ParametriFondazione& p, forms::Stato& stato) {
  sistema::Esito esito{QStringLiteral("il calcolo non ha dato esito"), {}};
  forms::Bou_intelaiata(p, *stato.dati, stato, [&esito](const sistema::Esito& e) { esito = e; });
  stato.scrivano.attendi();
  return esito;
}

// Through both windows over `root`: a header for `nome`, one run (1 / 1 / 1),
// then the header again, so that the report starts afresh and its results are
// kept as ".bak". Returns the general data window, still open.
inline QWidget* intestazione_calcolo_e_copia(QWidget* root, forms::Stato& stato, const QString& nome) {
  QWidget* g = forms::Dati_Generali(root, stato);
  g->findChild<QLineEdit*>("enter0")->setText(nome);
  g->findChild<QPushButton*>("conferma")->click();
  QWidget* f = forms::dati_fondazione(root, stato);
  for (const char* c : {"entra0", "entra1", "entra2"}) f->findChild<QLineEdit*>(c)->setText("1");
  f->findChild<QPushButton*>("conferma")->click();
  stato.scrivano.attendi();
  g->findChild<QPushButton*>("conferma")->click();
  return g;
}
