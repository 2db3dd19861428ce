// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's module-wide state, owned by main() and passed down: the
// project record, the value holders of the input windows opened last and the
// folder everything is read from and written to, with the diagram's font
// search and picture memory, the viewer's own temporary folder, the hand-off to
// the desktop and the thread that writes the results runs.
//
// Which thread touches what:
//   dati, enter, entra, finestra_generali, finestra_fondazione, notifiche, fonti   UI thread only
//   cartella                          read by all; set once, before the writer runs a job
//   tele                              any thread (its own lock): the writer's first stage paints on it
//                                     where the platform renders text on any thread, the UI thread elsewhere
//   consegna                          asked from the UI thread and the first stage; its answers come
//                                     to the UI thread
//   visualizzatore                    the writer's first stage only, once the program has started
//   scrivano                          jobs queued and outcomes handed back on the UI thread
// A results run's job gets copies of dati and the grid: the UI may change them meanwhile.
//
// The value holders are numbered as the windows' fields are (their object names
// "enter0".."entra2"); one value, three names:
//   enter[0]  NOME FILE                     DatiGenerali::nome ("<nome>.html")
//   enter[1]  CALCOLISTA                    DatiGenerali::calcolista
//   enter[2]  DITTA                         DatiGenerali::ditta
//   enter[3]  OGGETTO                       DatiGenerali::oggetto
//   entra[0]  Base fondazione (m)           ParametriFondazione::C and ::B
//   entra[1]  Ammorsamento fondazione (m)   ParametriFondazione::D
//   entra[2]  Tensione di esercizio         ParametriFondazione::qc and ::q1
//             (kg/cmq)
// (calc::parametri_della_fondazione makes the parameters from the three.)

#include <array>
#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "forms/notifiche.h"
#include "forms/valore_testo.h"
#include "output/dati_generali.h"
#include "output/fonti_diagramma.h"
#include "output/tele.h"
#include "sistema/cartella.h"
#include "sistema/consegna.h"
#include "sistema/scrivano.h"
#include "sistema/visualizzatore.h"

namespace forms {

struct Stato {
  explicit Stato(const sistema::Cartella& cartella_lavoro = sistema::Cartella::corrente())
      : cartella(cartella_lavoro), fonti(output::FontiDiagramma::predefinite(cartella.dir())) {}

  std::optional<output::DatiGenerali> dati;           // none until confirmed
  std::array<std::shared_ptr<ValoreTesto>, 4> enter;  // null before the first general data window
  std::array<std::shared_ptr<ValoreTesto>, 3> entra;  // null before the first foundation window
  QPointer<QWidget> finestra_generali;                // the window the enter holders serve, while it is open
  QPointer<QWidget> finestra_fondazione;              // the one the entra holders serve, while it is open
  Notifiche notifiche;
  sistema::Cartella cartella;
  output::FontiDiagramma fonti;
  output::Tele tele;                       // the results runs' pictures, painted on kept memory
  sistema::Consegna consegna;              // files and pages to the desktop, off the UI thread
  sistema::Visualizzatore visualizzatore;  // its folder stays when the program ends
  // Last, so it goes first: its jobs use the members above, and it waits for them.
  sistema::Scrivano scrivano;
};

}  // namespace forms
