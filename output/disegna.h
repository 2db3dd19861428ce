#pragma once
// One diagram step of a results run: compose, paint, encode once, show the
// picture, then save it as "intelaiata.jpg" in the working folder. Painting
// stays on the thread that owns the fonts (the UI thread in the program).

#include <chrono>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include "calc/griglia_tensioni.h"
#include "output/consegna.h"
#include "output/esito.h"
#include "output/pittore.h"
#include "output/scrittura.h"

class QLockFile;
class QTemporaryDir;

namespace output {

inline const QString kNomeDiagramma = QStringLiteral("intelaiata.jpg");

// Shows pictures in the desktop's image viewer from a folder of the program's
// own: the viewer is asked before "intelaiata.jpg" is saved, and a viewer
// still open keeps its own copy. A viewer opens its file some time after it
// was asked (xdg-open alone takes tens of milliseconds, a cold viewer seconds),
// so no copy is removed before it is kVitaCopia old: not by later runs, not
// when the program ends (its folder stays), only by a later run or start-up.
class Visualizzatore {
 public:
  // Its folder goes in `temporanea`, the system's temporary folder by default.
  explicit Visualizzatore(QString temporanea = QDir::tempPath());
  ~Visualizzatore();
  Visualizzatore(const Visualizzatore&) = delete;
  Visualizzatore& operator=(const Visualizzatore&) = delete;

  // Makes the program's folder, if not made yet. Returns why not, or empty.
  QString prepara();

  // Writes the viewer's copy and asks the desktop to show it. Returns why the
  // copy could not be written, or empty; then `non_mostrato` is called later,
  // with the reason, if the viewer refuses or does not answer in time.
  QString mostra(const QByteArray& jpeg, Consegna& consegna, std::function<void(const QString&)> non_mostrato);

  // A copy goes once it is this old, as new ones come; disk use stays
  // bounded by the pictures of the last ten minutes.
  static constexpr std::chrono::minutes kVitaCopia{10};
  QStringList copie() const { return copie_; }
  QString cartella() const;  // empty before the first picture

  // Removes the folders that ended or killed instances left in `temporanea`
  // once nothing has been written there for `eta`; a living instance's
  // folder is never touched.
  static void rimuovi_cartelle_orfane(const QDir& temporanea = QDir::temp(), std::chrono::seconds eta = kVitaCopia);

 private:
  QString temporanea_;
  std::unique_ptr<QTemporaryDir> cartella_;
  std::unique_ptr<QLockFile> blocco_;  // held while the folder is ours
  QStringList copie_;
  int numero_ = 0;
};

struct EsitoJpeg : Esito {
  QByteArray jpeg;
};

struct EsitoImmagine : Esito {
  QImage immagine;
};

// Composes and paints the diagram of `p`, on a picture from `tele` if given.
// Uses the fonts: on the thread that owns them.
EsitoImmagine dipingi_diagramma(const calc::StressGrid& grid, const calc::ParametriFondazione& p, FontiDiagramma& fonti,
                                Tele* tele = nullptr);
// Encodes a painted diagram: the picture's bytes, or why not. No font, no widget: on any thread.
EsitoJpeg codifica_diagramma(const QImage& immagine);

// What the user reads when the viewer was not reached; `salvato_come` names
// the saved picture, empty when it was not saved.
QString avviso_non_mostrato(const QString& motivo, const QString& salvato_come);

// Where the diagram step shows and saves the picture, and whom it tells of a
// viewer that answers late or not at all (the step has ended by then).
struct Vetrina {
  Cartella cartella;
  FontiDiagramma& fonti;
  Visualizzatore& visualizzatore;
  Consegna& consegna;
  std::function<void(const QString& avviso)> avviso_tardivo;
};

// The whole diagram step on the calling thread: painted, encoded, shown, saved.
// The results run splits the same calls between the UI thread and the writer.
Esito disegna_tensioni(const calc::StressGrid& grid, const calc::ParametriFondazione& p, const Vetrina& vetrina);

// The step after the painting and encoding: the picture shown, then saved.
// Touches no font and no widget, so it may run on a thread of its own; the viewer's
// late answer still comes to the thread that made `vetrina.consegna`.
Esito mostra_e_salva(const QByteArray& jpeg, const Vetrina& vetrina);

}  // namespace output
