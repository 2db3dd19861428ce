// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/diagramma.h"

#include <cmath>
#include <type_traits>

#include "calc/testo_numero.h"

namespace output {

// Turns a stress grid and the foundation's measures into texts and lines placed in pixels, or into
// a reason why they cannot be placed. The layout is written once, in the template componi, and run
// with either of two canvases: Composizione keeps the primitives, SoloControllo only tests their
// coordinates. The canvas scales lengths to BB by HH and remembers a non-finite result in a flag,
// which componi reads after the last drawing step.
int pixel_quote(double x_max, double B) {
  const double fattore = B >= 90 ? 2.5 : 2.0;
  const double pixel = std::trunc(fattore * x_max / B);
  // Both limits are tested on the double, since converting an infinite or too large value to int
  // is undefined. With B = 100 and x_max = 620, 2.5 * 620 / 100 = 15.5 becomes 15.
  if (!(pixel >= 1)) return 1;  // also NaN
  if (pixel > kPixelQuoteMassimi) return kPixelQuoteMassimi;
  return static_cast<int>(pixel);
}

namespace {

class Composizione {
 public:
  Composizione(double x_max, double y_max) : x_max_(x_max), y_max_(y_max) {}

  double x_(double x) const { return (x * BB) / x_max_; }
  // Heights grow upwards in the layout but downwards in pixels: y = y_max lands on row 0 and y = 0
  // on row 600.
  double y_(double y) const { return (HH * (y_max_ - y)) / y_max_; }

  void testo(double x, double y, std::string t, Carattere c, Colore col) {
    Primitiva p;
    p.tipo = Primitiva::Tipo::Testo;
    p.x1 = x_(x);
    p.y1 = y_(y);
    p.testo = std::move(t);
    p.carattere = c;
    p.colore = col;
    aggiungi(std::move(p));
  }
  void linea(double xa, double ya, double xb, double yb, Colore col, int spessore) {
    Primitiva p;
    p.tipo = Primitiva::Tipo::Linea;
    p.x1 = x_(xa);
    p.y1 = y_(ya);
    p.x2 = x_(xb);
    p.y2 = y_(yb);
    p.colore = col;
    p.spessore = spessore;
    aggiungi(std::move(p));
  }

  bool finito() const { return finito_; }
  std::vector<Primitiva> prendi() { return std::move(primitive_); }

 private:
  void aggiungi(Primitiva p) {
    // Once false the flag stays false, so one bad point rejects the whole drawing. A text leaves
    // x2 and y2 at 0, so only its corner counts.
    finito_ = finito_ && std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2);
    primitive_.push_back(std::move(p));
  }

  double x_max_, y_max_;
  bool finito_ = true;
  std::vector<Primitiva> primitive_;
};

// The same places as a Composizione, only checked: nothing is kept.
class SoloControllo {
 public:
  SoloControllo(double x_max, double y_max) : x_max_(x_max), y_max_(y_max) {}

  void testo(double x, double y, const std::string&, Carattere, Colore) { controlla(x, y, 0, 0); }
  void linea(double xa, double ya, double xb, double yb, Colore, int) { controlla(xa, ya, xb, yb); }
  bool finito() const { return finito_; }

 private:
  void controlla(double xa, double ya, double xb, double yb) {
    // Same order of operations as x_ and y_, because multiplying first can overflow where dividing
    // first would not; change them together.
    finito_ = finito_ && std::isfinite((xa * BB) / x_max_) && std::isfinite((HH * (y_max_ - ya)) / y_max_) &&
              std::isfinite((xb * BB) / x_max_) && std::isfinite((HH * (y_max_ - yb)) / y_max_);
  }
  double x_max_, y_max_;
  bool finito_ = true;
};

// The diagram laid out on `Tela` (a Composizione, or a SoloControllo), or why it cannot be.
template <typename Tela>
sistema::Risultato<Disegno> componi(const calc::StressGrid& g, const calc::ParametriFondazione& p) {
  const double C = p.C, B = p.B, D = p.D, d = p.d, hf = p.hf;
  const double ze = calc::passo_profondita(p.pa, B, D);
  const double h_fo = (ze * calc::kLivelli) * 1.5;
  // With C = B = D = 100 and d = 0 this is 120 + 200 + 200 + 100 = 620, while the three strips of
  // width D run from 100 to 400.
  const double x_max = 1.2 * C + D + D + d + B + B + C;
  const double y_max = h_fo;
  const double z1 = g.zeta2[0];
  const double z13 = g.zeta2[calc::kLivelli - 1];
  const double zec = g.zec;
  const double k = (z13 * 1.4) / h_fo;
  // Comes before the canvas is built, because its scaling divides by both extents. NaN passes the
  // comparisons with 0 and is caught by isfinite.
  if (!(x_max != 0) || !(y_max != 0) || !std::isfinite(x_max) || !std::isfinite(y_max) || !std::isfinite(k)) {
    return sistema::fallito(QStringLiteral(
        "Con questi valori il diagramma non ha estensione: la larghezza o l'altezza del disegno è nulla."));
  }

  Disegno dis;
  dis.pixel_quote = pixel_quote(x_max, B);
  Tela c(x_max, y_max);
  // Row r (1 = shallowest) is drawn at the height of level kLivelli + 1 - r: deeper rows lower down.
  auto altezza_riga = [&](int r) { return (g.zeta2[calc::kLivelli - r] + hf) * k; };
  const double piano = (z13 + zec + hf) * k;
  const double quota_base = z13 + zec;  // the dimension line ignores hf
  auto per_ogni_valore = [&](auto&& disegna) {
    for (int r = 1; r <= calc::kRighe; ++r)
      for (int m = 0; m < calc::kAscisse; ++m) disegna(r, m);
  };

  // In drawing order, as the painter lays them one over another.
  auto titolo = [&] {
    // y_max equals h_fo, so the two title lines start about 24 and 42 pixels from the top whatever
    // the inputs.
    c.testo(C, 0.96 * h_fo, "DISTRIBUZIONE DELLE TENSIONI", Carattere::Titolo, Colore::Blu);
    c.testo(C, 0.93 * h_fo, "TEORIA DI BOUSSINESQ", Carattere::Titolo, Colore::Blu);
  };
  auto valori_delle_tensioni = [&] {
    per_ogni_valore([&](int r, int m) {
      c.testo(g.ascissa2[m], altezza_riga(r), g.rigc[r - 1][m], Carattere::Quote, Colore::Blu);
    });
  };
  auto piano_di_posa = [&] { c.linea(C, piano, C + 3 * D, piano, Colore::Blu, 4); };
  auto tacche_dei_valori = [&] {
    per_ogni_valore([&](int r, int m) {
      // The value's text box has its top-left corner at this same point, so the tick runs along
      // the top edge of the number.
      c.linea(g.ascissa2[m], altezza_riga(r), g.ascissa2[m] + 0.03 * C, altezza_riga(r), Colore::Blu, 4);
    });
  };
  auto asse_delle_profondita = [&] { c.linea(C, piano, C, z1 * k, Colore::Blu, 1); };
  auto profondita = [&] {
    for (int r = 1; r <= calc::kRighe; ++r)
      c.testo(C - 0.4 * C, altezza_riga(r), calc::f2(g.zeta2[r - 1]), Carattere::Quote, Colore::Nero);
    c.testo(C - 0.4 * C, (z1 + z13 + hf) * k, "0.00", Carattere::Quote, Colore::Nero);
  };
  auto fondazione = [&] {
    // The foundation stands on the middle of the three strips, its sides rising 0.5 above the base
    // line; the captions below stay under that height.
    for (double bordo : {C + D, C + D + D}) c.linea(bordo, piano, bordo, (z13 + zec + hf + 0.5) * k, Colore::Blu, 2);
    const double colonna = C + D + 0.05 * D;
    c.testo(colonna, (z13 + zec + hf + 0.45) * k, "FONDAZIONE", Carattere::Quote, Colore::Nero);
    c.testo(colonna, (z13 + zec + hf + 0.3) * k, "FABBRICATO", Carattere::Quote, Colore::Nero);
    c.testo(colonna, (z13 + zec + hf + 0.15) * k, "IN C.A.", Carattere::Quote, Colore::Nero);
  };
  auto quotatura_delle_strisce = [&] {
    for (double x : {C, C + D, C + 2 * D, C + 3 * D})
      c.linea(x, (quota_base + 1.02) * k, x, (quota_base + 1.04) * k, Colore::Blu, 1);
    c.linea(C, (quota_base + 1.03) * k, C + 3 * D, (quota_base + 1.03) * k, Colore::Blu, 1);
    const std::string larghezza = calc::f2(D);
    for (double x : {C + 0.4 * D, C + D + 0.4 * D, C + D + D + 0.4 * D})
      c.testo(x, (quota_base + 1.2) * k, larghezza, Carattere::Quote, Colore::Nero);
  };

  titolo();
  valori_delle_tensioni();
  piano_di_posa();
  tacche_dei_valori();
  asse_delle_profondita();
  profondita();
  fondazione();
  quotatura_delle_strisce();

  if (!c.finito())
    return sistema::fallito(QStringLiteral("Con questi valori il diagramma esce dalla scala del disegno."));
  // Has to be if constexpr: SoloControllo has no prendi, so a plain if would not compile. For a
  // check the primitives stay empty.
  if constexpr (std::is_same_v<Tela, Composizione>) dis.primitive = c.prendi();
  return dis;
}

}  // namespace

sistema::Risultato<Disegno> componi_diagramma(const calc::StressGrid& g, const calc::ParametriFondazione& p) {
  return componi<Composizione>(g, p);
}

sistema::Riuscita diagramma_possibile(const calc::StressGrid& g, const calc::ParametriFondazione& p) {
  if (const sistema::Risultato<Disegno> d = componi<SoloControllo>(g, p); !d) return sistema::fallito(d.motivo());
  return {};
}

}  // namespace output
