// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/griglia_tensioni.h"

#include <cmath>

#include "calc/testo_numero.h"

namespace calc {

namespace {
// Computes the vertical stress under a strip load at each point of a grid, with the two angles
// behind it, and hands these results over as rounded text. The private geometria() checks the
// input and fills abscissae and depths. verifica_tensioni() stops there, while calcola_tensioni()
// goes on to the labels and stresses, so both refuse the same cases with the same error. A refusal
// travels in the result's errore field, which messaggio() turns into a sentence.
constexpr double kPi = 3.14159265358979323846;
}  // namespace

std::string messaggio(ErroreCalcolo errore) {
  switch (errore) {
    case ErroreCalcolo::Nessuno: return {};
    case ErroreCalcolo::ValoreNonFinito: return "I valori della fondazione devono essere numeri finiti.";
    case ErroreCalcolo::PassoNullo: return "La base della fondazione deve essere diversa da zero.";
    case ErroreCalcolo::FuoriScala: return "I valori della fondazione sono troppo grandi per il calcolo.";
    case ErroreCalcolo::PassiNonSupportati: return "Il calcolo prevede 3 passi per striscia.";
  }
  return {};
}

double passo_profondita(int pa, double B, double D) {
  // Either condition is enough for the larger factor; 1.3 needs both B above 0.6 and D above 60.
  // With pa 3, B 2 and D 10 the step is 13.2 / 13, about 1.015.
  if (B <= 0.6 || D <= 60) return ((pa * 2.2) * B) / kLivelli;
  return ((pa * 1.3) * B) / kLivelli;
}

namespace {

// The grid's abscissae and depths, or why the case is refused: all that can refuse it comes before the stresses.
EsitoTensioni geometria(const ParametriFondazione& p) {
  const double C = p.C, B = p.B, D = p.D, qc = p.qc;
  const int pa = p.pa;
  EsitoTensioni esito;
  // This must come before the loop below: it writes 3 * pa + 1 abscissae, which fill the array's
  // ten places only when pa is 3.
  if (pa != kPassiPerStriscia) {
    esito.errore = ErroreCalcolo::PassiNonSupportati;
    return esito;
  }
  if (!std::isfinite(C) || !std::isfinite(B) || !std::isfinite(D) || !std::isfinite(qc)) {
    esito.errore = ErroreCalcolo::ValoreNonFinito;
    return esito;
  }
  StressGrid& g = esito.grid;

  const double l = D / pa;
  // The three strips' left edges: the grid's left end, then where the load
  // begins; the load ends at the right one.
  const std::array<double, 3> bordi{C, C + D, (C + D) + D};
  int i = 0;
  // The strips give 3 + 3 + 4 points, so the load's edges fall at indices 3 and 6. With C 1 and D
  // 3 the abscissae are 1, 2, 3 and so on up to 10.
  for (int s = 0; s < 3; ++s) {
    const int punti = s == 2 ? pa + 1 : pa;  // each shared edge comes from the strip on its right
    for (int k = 0; k < punti; ++k) g.ascissa2[i++] = bordi[s] + k * l;
  }

  g.zec = passo_profondita(pa, B, D);
  if (!std::isfinite(g.zec) || !std::isfinite(bordi[2]) || !std::isfinite(g.ascissa2[kAscisse - 1])) {
    esito.errore = ErroreCalcolo::FuoriScala;
    return esito;
  }
  // The depths become divisors in calcola_tensioni(), so a zero step must not get past here.
  if (g.zec == 0.0) {
    esito.errore = ErroreCalcolo::PassoNullo;
    return esito;
  }
  for (int j = 1; j <= kLivelli; ++j) g.zeta2[j - 1] = j * g.zec;
  // The step can be finite while thirteen times it is not; the deepest level shows it for the
  // whole column.
  if (!std::isfinite(g.zeta2[kLivelli - 1])) esito.errore = ErroreCalcolo::FuoriScala;
  return esito;
}

}  // namespace

EsitoTensioni verifica_tensioni(const ParametriFondazione& p) {
  return geometria(p);
}

EsitoTensioni calcola_tensioni(const ParametriFondazione& p) {
  EsitoTensioni esito = geometria(p);
  if (!esito) return esito;
  StressGrid& g = esito.grid;
  const double D = p.D, qc = p.qc;
  const int pa = p.pa;
  const double inizio_carico = p.C + D;
  const double fine_carico = (p.C + D) + D;
  for (int a = 0; a < kAscisse; ++a) g.asci[a] = f2(g.ascissa2[a] - kScostamentoEtichette);

  const double gradi = 180 / kPi;
  const double q = qc / kPi;
  for (int a = 0; a < kAscisse; ++a) {
    const double x = g.ascissa2[a];
    // Chosen by index, not by comparing coordinates, so rounding in the abscissae cannot move a
    // point across the load's right edge. From that edge on the angles are taken from the mirrored
    // side.
    const bool destra = a >= 2 * pa;
    for (int r = 0; r < kRighe; ++r) {
      const double z = g.zeta2[r];
      double beta = 0.0;
      double somma = 0.0;  // alpha + beta
      if (!destra) {
        beta = std::atan((inizio_carico - x) / z);
        somma = std::atan((fine_carico - x) / z);
      } else {
        const double b = x - fine_carico;
        beta = std::atan(b / z);
        somma = std::atan((b + D) / z);
      }
      const double alfa = somma - beta;
      // The angles must still be in radians and unrounded here. Below the load's left edge, where
      // z equals D, beta is 0 and alfa is 45 degrees: q * (0.785 + 0.5), about 0.409 qc.
      const double sigma = q * (alfa + std::sin(alfa) * std::cos(alfa + 2 * beta));
      g.an[r][a] = f2(alfa * gradi);
      g.be[r][a] = f2(beta * gradi);
      g.rigc[r][a] = f3(sigma);
    }
  }
  return esito;
}

}  // namespace calc
