#pragma once
// One diagram step of a results run: compose, paint, encode once, show the
// picture, then save it as "intelaiata.jpg" in the working folder.

#include <memory>

#include <QByteArray>
#include <QDir>
#include <QString>

#include "pittore.h"
#include "stress_grid.h"

class QTemporaryDir;

namespace output {

inline const QString kNomeDiagramma = QStringLiteral("intelaiata.jpg");

// Shows pictures in the desktop's image viewer from a folder of the program's
// own, removed when the program ends, so the user sees the picture before
// "intelaiata.jpg" exists.
class Visualizzatore {
 public:
  Visualizzatore();
  ~Visualizzatore();
  Visualizzatore(const Visualizzatore&) = delete;
  Visualizzatore& operator=(const Visualizzatore&) = delete;

  // Empty on success, else why the viewer was not reached.
  QString mostra(const QByteArray& jpeg);

 private:
  std::unique_ptr<QTemporaryDir> cartella_;
  int numero_ = 0;
};

struct EsitoDiagramma {
  QString errore;  // the step failed: the results run stops here
  QString avviso;  // the picture was saved but not shown
  bool ok() const { return errore.isEmpty(); }
};

EsitoDiagramma disegna_tensioni(const calc::StressGrid& grid, double C, double B, double D, double d, int pa, double hf,
                                const QDir& cartella, const FontiDiagramma& fonti, Visualizzatore& visualizzatore);

}  // namespace output
