#pragma once
// The diagram's picture shown in the system's image viewer, then saved as
// "intelaiata.jpg", with what the user is told when either does not happen.

#include <functional>

#include <QByteArray>
#include <QString>

#include "sistema/cartella.h"
#include "sistema/consegna.h"
#include "sistema/esito.h"
#include "sistema/visualizzatore.h"

namespace esecuzione {

// Where the picture is shown, and whom the step tells of a viewer that
// answers late or not at all (the step has ended by then).
struct Vetrina {
  sistema::Visualizzatore& visualizzatore;
  sistema::Consegna& consegna;
  std::function<void(const QString& avviso)> avviso_tardivo;
};

// The encoded picture shown (when there is a `vetrina`), then saved in
// `cartella`. The viewer is asked first: it takes tens of milliseconds to
// seconds to open its copy, and the synced save runs meanwhile instead of
// before it. Touches no font and no widget, so it runs on any thread; the
// viewer's late answer still comes to the thread that made `vetrina->consegna`.
sistema::Esito mostra_e_salva(const QByteArray& jpeg, const sistema::Cartella& cartella, const Vetrina* vetrina);

// What the user reads when the viewer was not reached; `salvato_come` names
// the saved picture, empty when it was not saved.
QString avviso_non_mostrato(const QString& motivo, const QString& salvato_come);

}  // namespace esecuzione
