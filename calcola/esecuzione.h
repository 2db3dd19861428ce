#pragma once
// What one run of the command-line program writes, as the windows write it:
// the report's header (unless appending), then for each case the picture
// "intelaiata.jpg" saved and one results section appended, each file whole or
// not at all and the report under the same lock as the desktop program's.
// No viewer is opened.

#include <QList>
#include <QString>

#include "calcola/casi.h"
#include "output/dati_generali.h"
#include "sistema/cartella.h"

namespace calcola {

struct Richiesta {
  output::DatiGenerali dati;
  QList<Caso> casi;
  bool aggiungi = false;
  QString csv;  // where the stress grids go; empty: nowhere
};

// Writes it all, or says what went wrong, for the user. Needs a QGuiApplication (the diagram's fonts).
sistema::Riuscita esegui(const Richiesta& richiesta, const sistema::Cartella& cartella);

}  // namespace calcola
