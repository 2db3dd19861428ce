// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Boussinesq's vertical stress under a uniformly loaded strip, on a fixed grid
// of ten abscissae (three strips of width D, the middle one loaded) and
// thirteen depth levels, of which twelve are reported. Values leave here only
// as fixed-point text, ready for the report and the diagram.

#include <array>
#include <string>

namespace calc {

constexpr int kAscisse = 10;
constexpr int kLivelli = 13;
constexpr int kRighe = 12;
constexpr int kPassiPerStriscia = 3;
// The abscissae's labels are "%0.2f" of the abscissa less this, whatever C and B (metres).
constexpr double kScostamentoEtichette = 0.7;

using Riga = std::array<std::string, kAscisse>;
using Righe = std::array<Riga, kRighe>;

struct StressGrid {
  std::array<double, kAscisse> ascissa2{};  // metres, left to right
  std::array<std::string, kAscisse> asci;   // "%0.2f" of abscissa - 0.7
  double zec = 0.0;                         // depth step, metres
  std::array<double, kLivelli> zeta2{};     // level j = j * zec, j = 1..13
  Righe an;                                 // an[r-1] is an<r>: alpha in degrees, "%0.2f"
  Righe be;                                 // be[r-1] is be<r>: beta in degrees, "%0.2f"
  Righe rigc;                               // rigc[r-1] is rig<r>c: sigma_z in the unit of qc, "%0.3f"
};

// The eight inputs of a results run (lengths in metres, stresses in kg/cm²).
struct ParametriFondazione {
  double C = 0;                // the grid's left end
  double B = 0;                // scales the depth step
  double D = 0;                // width of each of the three strips, the middle one loaded
  double d = 0;                // only the diagram's horizontal extent
  double qc = 0;               // the load
  double q1 = 0;               // taken and ignored
  int pa = kPassiPerStriscia;  // steps per strip
  double hf = 0;               // a vertical offset, only in the diagram
};

// The foundation form's three values as the results run takes them: the base
// width as both C and B, the "Ammorsamento" as D, d = 0, the working stress
// as both qc and q1, pa = 3, hf = 0.2.
inline ParametriFondazione parametri_della_fondazione(double base, double ammorsamento, double tensione) {
  return {.C = base, .B = base, .D = ammorsamento, .d = 0, .qc = tensione, .q1 = tensione, .pa = 3, .hf = 0.2};
}

enum class ErroreCalcolo {
  Nessuno,
  ValoreNonFinito,     // an input is NaN or infinite
  PassoNullo,          // zero depth step (zero base width)
  FuoriScala,          // finite inputs whose grid overflows
  PassiNonSupportati,  // pa other than 3
};

// Italian text for the user.
std::string messaggio(ErroreCalcolo errore);

struct EsitoTensioni {
  StressGrid grid;
  ErroreCalcolo errore = ErroreCalcolo::Nessuno;
  explicit operator bool() const { return errore == ErroreCalcolo::Nessuno; }
};

// The depth step, shared with the diagram's layout.
double passo_profondita(int pa, double B, double D);

EsitoTensioni calcola_tensioni(const ParametriFondazione& p);

// What calcola_tensioni() refuses, with the same error, and of the grid only
// its abscissae and depths (no stresses, no texts): a check for every case of
// a series, a fraction of the calculation's cost.
EsitoTensioni verifica_tensioni(const ParametriFondazione& p);

}  // namespace calc
