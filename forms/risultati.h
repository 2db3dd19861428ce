#pragma once

#include <QString>

namespace forms {

struct Stato;

struct EsitoRun {
  QString errore;  // the step that failed and why; what ran before it stays done
  QString avviso;  // the run ended, but the picture was not shown
  bool ok() const { return errore.isEmpty(); }
};

// One results run: the stress grid, then the diagram (shown, then saved as
// "intelaiata.jpg"), then one results section appended to the report. Each
// step starts only when the previous one ended well. q1 is taken and ignored.
EsitoRun Bou_intelaiata(double C, double B, double D, double d, double qc, double q1, int pa, double hf, Stato& stato);

}  // namespace forms
