#pragma once
// The results run: the stress grid, the diagram's layout and its font on the
// UI thread, then on the writer's thread the picture painted (on the UI thread
// where the platform cannot render text elsewhere), encoded, shown and saved
// as "intelaiata.jpg", and one results section appended to the report.

#include <functional>

#include <QByteArray>
#include <QString>

#include "calc/griglia_tensioni.h"
#include "output/dati_generali.h"
#include "sistema/cartella.h"
#include "sistema/consegna.h"
#include "sistema/esito.h"
#include "sistema/visualizzatore.h"

namespace forms {

struct Stato;

// One results run with the confirmed general data `dati`. Each step starts
// only when the previous one ended well. `fatto` gets the outcome on this
// thread: at once when the grid or the picture cannot be made, otherwise once
// the files are on disk or a step has failed. A viewer that refuses or does
// not answer is told later, through `avviso_tardivo`.
void Bou_intelaiata(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, Stato& stato,
                    sistema::AllaFine fatto, std::function<void(const QString& avviso)> avviso_tardivo = {});

// Paints one diagram, has the writer encode it and make the viewer's folder,
// and throws it away, so that the first results run does not wait for the
// font database, the glyph cache, the picture's memory, the JPEG plugin and the
// folder. Writes nothing in the working folder, shows nothing; called once the
// main window is up.
void prepara_il_primo_calcolo(Stato& stato);

// Where the diagram's picture is shown and saved, and whom the step tells of
// a viewer that answers late or not at all (the step has ended by then).
struct Vetrina {
  sistema::Cartella cartella;
  sistema::Visualizzatore& visualizzatore;
  sistema::Consegna& consegna;
  std::function<void(const QString& avviso)> avviso_tardivo;
};

// The encoded picture shown, then saved. The viewer is asked first: it takes
// tens of milliseconds to seconds to open its copy, and the synced save runs
// meanwhile instead of before it. Touches no font and no widget, so it runs
// on the writer's thread; the viewer's late answer still comes to the thread
// that made `vetrina.consegna`.
sistema::Esito mostra_e_salva(const QByteArray& jpeg, const Vetrina& vetrina);

// What the user reads when the viewer was not reached; `salvato_come` names
// the saved picture, empty when it was not saved.
QString avviso_non_mostrato(const QString& motivo, const QString& salvato_come);

}  // namespace forms
