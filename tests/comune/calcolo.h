#pragma once
// A results run waited for: queued as the button queues it, then the writer's
// thread drained, so the outcome is known when this returns. The general
// data must have been confirmed.

#include "forms/risultati.h"
#include "forms/stato.h"

inline sistema::Esito calcola_e_attendi(const calc::ParametriFondazione& p, forms::Stato& stato) {
  sistema::Esito esito{QStringLiteral("il calcolo non ha dato esito"), {}};
  forms::Bou_intelaiata(p, *stato.dati, stato, [&esito](const sistema::Esito& e) { esito = e; });
  stato.scrivano.attendi();
  return esito;
}
