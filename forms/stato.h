#pragma once
// The program's module-wide state, owned by main() and passed down: the
// project record, the value holders of the input windows opened last and the
// folder everything is read from and written to, with the diagram's font
// search and picture memory, the viewer's own temporary folder, the hand-off to
// the desktop and the thread that writes the results runs.

#include <array>
#include <functional>
#include <memory>

#include <QDir>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "forms/valore_testo.h"
#include "output/disegna.h"
#include "output/scrivano.h"

namespace forms {

struct Stato {
  explicit Stato(const output::Cartella& cartella_lavoro = output::Cartella::corrente())
      : cartella(cartella_lavoro), fonti(output::FontiDiagramma::predefinite(cartella.dir())) {}

  QStringList dati;                                   // nome, calcolista, ditta, oggetto; empty until confirmed
  std::array<std::shared_ptr<ValoreTesto>, 4> enter;  // null before the first general data window
  std::array<std::shared_ptr<ValoreTesto>, 3> entra;  // null before the first foundation window
  QPointer<QWidget> finestra_fondazione;              // the one those holders serve, while it is open
  std::function<void(const QString&)> notifica;       // what was written where, for the main window
  output::Cartella cartella;
  output::FontiDiagramma fonti;
  output::Tele tele;                      // the results runs' pictures, painted on kept memory
  output::Consegna consegna;              // files and pages to the desktop, off the UI thread
  output::Visualizzatore visualizzatore;  // its folder goes when the program ends
  // Last, so it goes first: its jobs use the members above, and it waits for them.
  output::Scrivano scrivano;
};

}  // namespace forms
