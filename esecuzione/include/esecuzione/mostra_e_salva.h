// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram's picture shown in the system's image viewer, then saved as
// "intelaiata.jpg", with what the user is told when either does not happen.

#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include "sistema/cartella.h"
#include "sistema/consegna.h"
#include "sistema/esito.h"
#include "sistema/visualizzatore.h"

namespace sistema {
class Sostituzione;
}

namespace esecuzione {

// Where the picture is shown, and whom the step tells of a viewer that
// answers late or not at all (the step has ended by then).
struct Vetrina {
  sistema::Visualizzatore& visualizzatore;
  sistema::Consegna& consegna;
  std::function<void(const QString& avviso)> avviso_tardivo;
};

struct RispostaDelVisore;  // where the viewer's answer and the save meet, whichever comes first

// The picture handed to the viewer, on its way to being saved.
struct Mostrato {
  QByteArray jpeg;
  std::shared_ptr<RispostaDelVisore> risposta;
  QString visto;              // why the viewer was not reached, if it was not
  bool non_mostrato = false;  // the viewer was not reached
};

// The encoded picture shown (when there is a `vetrina`), on any thread: it
// touches no font and no widget. The viewer is asked before the picture is
// saved: it takes tens of milliseconds to seconds to open its copy, and the
// synced save runs meanwhile instead of before it. Its late answer comes to
// the thread that made `vetrina->consegna`.
Mostrato mostra(QByteArray jpeg, const sistema::Cartella& cartella, const Vetrina* vetrina);
// Then the picture saved in `cartella`, on this or another thread.
// The report is written after it: a failure says the report was not updated.
sistema::Esito salva(const Mostrato& m, const sistema::Cartella& cartella);

// A picture written beside "intelaiata.jpg" at once (what refuses it is told
// then, in salva()'s words) and put in its place only by concludi(), once the
// report holds its case: so a series' picture agrees with its report whatever
// stops it. Dropped before, the old picture stays and its temporary goes (a
// killed program's, at the next start-up).
class DiagrammaInSospeso {
 public:
  static sistema::Risultato<std::unique_ptr<DiagrammaInSospeso>> inizia(const QByteArray& jpeg,
                                                                        const sistema::Cartella& cartella);
  ~DiagrammaInSospeso();
  DiagrammaInSospeso(const DiagrammaInSospeso&) = delete;
  DiagrammaInSospeso& operator=(const DiagrammaInSospeso&) = delete;

  // In its place; the report has been written.
  sistema::Esito concludi();

 private:
  DiagrammaInSospeso(std::unique_ptr<sistema::Sostituzione> file, QString salvato_come);
  std::unique_ptr<sistema::Sostituzione> file_;
  QString salvato_come_;
};

// What the user reads when the viewer was not reached; `salvato_come` names
// the saved picture, empty when it was not saved.
QString avviso_non_mostrato(const QString& motivo, const QString& salvato_come);

}  // namespace esecuzione
