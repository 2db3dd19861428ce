// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/griglia_tensioni.h"
#include "calc/testo_numero.h"

namespace {

using calc::Riga;

// Runs the calculation with pa = 3 and gives back its grid; parameters not named here keep their
// defaults. The check is an EXPECT because ASSERT cannot be used in a function that returns a
// value, so after a refusal the message is reported and the test goes on with the grid as it is.
calc::StressGrid griglia(double C, double B, double D, double qc) {
  const calc::EsitoTensioni e = calc::calcola_tensioni({.C = C, .B = B, .D = D, .qc = qc, .pa = 3});
  EXPECT_TRUE(e) << calc::messaggio(e.errore);
  return e.grid;
}

TEST(Griglia, esempioCompleto) {
  const calc::StressGrid g = griglia(1, 1, 1, 1);
  EXPECT_EQ(g.asci, (std::array<std::string, 10>{"0.30", "0.63", "0.97", "1.30", "1.63", "1.97", "2.30", "2.63", "2.97",
                                                 "3.30"}));
  // The step is 3 × B × factor / 13; with B = 1 and a factor of 2.2 that is 6.6 / 13, about 0.508.
  EXPECT_DOUBLE_EQ(g.zec, 6.6 / 13);
  // The abscissae go from C in steps of D / 3: 1 + 3 × 1/3 = 2 and 1 + 6 × 1/3 = 3. These two are
  // the edges of the load and must be exact, while the last one is allowed a rounding error.
  EXPECT_EQ(g.ascissa2[3], 2.0);
  EXPECT_EQ(g.ascissa2[6], 3.0);
  EXPECT_NEAR(g.ascissa2[9], 4.0, 1e-15);
  EXPECT_NEAR(g.zeta2[12], 6.6, 1e-12);

  struct {
    const char* nome;
    const Riga& riga;
    Riga attesa;
  } righe[] = {
      {"an1", g.an[0], {"12.67", "20.35", "35.87", "63.08", "86.00", "86.00", "63.08", "35.87", "20.35", "12.67"}},
      {"be1", g.be[0], {"63.08", "52.71", "33.29", "0.00", "-33.29", "-52.71", "0.00", "33.29", "52.71", "63.08"}},
      {"rig1c", g.rigc[0], {"0.018", "0.048", "0.159", "0.479", "0.777", "0.777", "0.479", "0.159", "0.048", "0.018"}},
      {"an2", g.an[1], {"18.52", "25.36", "34.54", "44.56", "51.46", "51.46", "44.56", "34.54", "25.36", "18.52"}},
      {"be2", g.be[1], {"44.56", "33.29", "18.17", "0.00", "-18.17", "-33.29", "0.00", "18.17", "33.29", "44.56"}},
      {"rig2c", g.rigc[1], {"0.072", "0.136", "0.251", "0.407", "0.526", "0.526", "0.407", "0.251", "0.136", "0.072"}},
      {"an12", g.an[11], {"8.85", "9.06", "9.21", "9.32", "9.38", "9.38", "9.32", "9.21", "9.06", "8.85"}},
      {"be12", g.be[11], {"9.32", "6.24", "3.13", "0.00", "-3.13", "-6.24", "0.00", "3.13", "6.24", "9.32"}},
      {"rig12c",
       g.rigc[11],
       {"0.093", "0.097", "0.100", "0.103", "0.104", "0.104", "0.103", "0.100", "0.097", "0.093"}},
  };
  // The table holds references into g, so g has to live as long as the loop.
  for (const auto& r : righe) EXPECT_EQ(r.riga, r.attesa) << r.nome;
}

// Each level is one product j × zec, not a running sum of steps: with this
// step the two differ in the last bit at some level, which the check sees.
TEST(Griglia, livelliSonoProdottiNonSomme) {
  const calc::StressGrid g = griglia(1, 1, 1, 1);
  double somma = 0;
  bool somma_diversa = false;
  for (int j = 1; j <= 13; ++j) {
    somma += g.zec;
    somma_diversa = somma_diversa || somma != j * g.zec;
    EXPECT_EQ(g.zeta2[j - 1], j * g.zec) << "livello " << j;
  }
  EXPECT_TRUE(somma_diversa) << "this step cannot tell a product from a sum";
}

struct CasoPasso {
  const char* nome;
  double B, D, zec;
};
class Passo : public ::testing::TestWithParam<CasoPasso> {};

TEST_P(Passo, fattoreAiLimiti) {
  const CasoPasso& c = GetParam();
  const calc::StressGrid g = griglia(c.B, c.B, c.D, 1);
  EXPECT_NEAR(g.zec, c.zec, 1e-12);
  // Exact equality here, unlike the line above: the grid's step must be the very value
  // passo_profondita returns.
  EXPECT_EQ(g.zec, calc::passo_profondita(3, c.B, c.D));
}

// The cases stand on both sides of two limits. The factor is 2.2 at D = 60, and also at D = 100
// when B is 0.6; it is 1.3 at D = 60.5 with B = 1, and at D = 100 with B = 0.61, where 3 × 0.61 ×
// 1.3 / 13 = 0.183.
INSTANTIATE_TEST_SUITE_P(Tabella, Passo,
                         ::testing::Values(CasoPasso{"D_60_fattore_2_2", 1, 60, 6.6 / 13},
                                           CasoPasso{"D_60_5_fattore_1_3", 1, 60.5, 0.3},
                                           CasoPasso{"B_0_6_basta_per_2_2", 0.6, 100, 0.6 * 6.6 / 13},
                                           CasoPasso{"B_0_61_fattore_1_3", 0.61, 100, 0.183}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(Griglia, etichetteNegativeASinistra) {
  // A label is the abscissa less 0.7, so 0.5 gives -0.20.
  EXPECT_EQ(griglia(0.5, 0.5, 1, 1).asci, (std::array<std::string, 10>{"-0.20", "0.13", "0.47", "0.80", "1.13", "1.47",
                                                                       "1.80", "2.13", "2.47", "2.80"}));
  EXPECT_EQ(griglia(0.7, 0.7, 1, 1).asci[0], "0.00");
  // 0.697 - 0.7 = -0.003 rounds to zero but keeps its minus sign in the text.
  EXPECT_EQ(griglia(0.697, 0.697, 1, 1).asci[0], "-0.00");
}

TEST(Griglia, betaEsattamenteZeroAiBordiDelCarico) {
  // Columns 3 and 6 are the load's edges. Thirds of values like 0.3 or 2.7 are not exact in
  // binary, and an abscissa a hair inside an edge would print "-0.00".
  for (double D : {0.3, 1.0, 2.7, 75.0}) {
    const calc::StressGrid g = griglia(1.3, 1.3, D, 2);
    for (int r = 0; r < 12; ++r) {
      EXPECT_EQ(g.be[r][3], "0.00") << "D " << D << " riga " << r + 1;
      EXPECT_EQ(g.be[r][6], "0.00") << "D " << D << " riga " << r + 1;
    }
  }
}

TEST(Griglia, nessunoZeroNegativoPerDimensioniOrdinarie) {
  for (double base : {0.1, 0.8, 2.0, 5.0})
    for (double D : {0.1, 1.0, 3.5, 10.0}) {
      const calc::StressGrid g = griglia(base, base, D, 1.7);
      for (int r = 0; r < 12; ++r)
        for (int a = 0; a < 10; ++a) {
          EXPECT_NE(g.an[r][a], "-0.00");
          EXPECT_NE(g.be[r][a], "-0.00");
          EXPECT_NE(g.rigc[r][a], "-0.000");
        }
    }
  // The opposite case: with strips of 0.003 the angle at the last depth, about 12.18, is some
  // -0.005 degrees, which rounds to a zero with a sign.
  EXPECT_EQ(griglia(2, 2, 0.003, 1).be[11][4], "-0.00");
}

TEST(Griglia, strisceDiLarghezzaNulla) {
  // With D = 0 the abscissae all fall on C and the load's two edges coincide, so angles and
  // stresses are zero, not an error.
  const calc::StressGrid g = griglia(1, 1, 0, 1);
  for (int a = 0; a < 10; ++a) {
    EXPECT_EQ(g.ascissa2[a], 1.0);
    EXPECT_EQ(g.asci[a], "0.30");
    for (int r = 0; r < 12; ++r) {
      EXPECT_EQ(g.an[r][a], "0.00");
      EXPECT_EQ(g.be[r][a], "0.00");
      EXPECT_EQ(g.rigc[r][a], "0.000");
    }
  }
}

// Works on the text and not on the number, so "0.00" becomes "-0.00", a difference that a
// comparison of values would miss.
std::string conSegnoOpposto(const std::string& s) {
  return s[0] == '-' ? s.substr(1) : "-" + s;
}

TEST(Griglia, caricoNulloENegativo) {
  const calc::StressGrid base = griglia(1, 1, 1, 1);
  const calc::StressGrid zero = griglia(1, 1, 1, 0);
  const calc::StressGrid meno = griglia(1, 1, 1, -1);
  EXPECT_EQ(zero.an, base.an);
  EXPECT_EQ(zero.be, base.be);
  EXPECT_EQ(meno.an, base.an);
  EXPECT_EQ(meno.be, base.be);
  for (int r = 0; r < 12; ++r)
    for (int a = 0; a < 10; ++a) {
      EXPECT_EQ(zero.rigc[r][a], "0.000");
      // The load only scales the stresses. All of the base ones print without a sign, so a minus
      // in front is enough; a zero load must print no sign at all.
      EXPECT_EQ(meno.rigc[r][a], "-" + base.rigc[r][a]);
    }
  EXPECT_EQ(meno.rigc[0][0], "-0.018");
}

TEST(Griglia, baseNegativaRovesciaOgniSegno) {
  const calc::StressGrid base = griglia(1, 1, 1, 1);
  // C changes together with B, but the distances from the load's edges depend on D alone. Only the
  // depth changes sign, and every angle and stress with it.
  const calc::StressGrid neg = griglia(-1, -1, 1, 1);
  EXPECT_LT(neg.zec, 0);
  for (int r = 0; r < 12; ++r)
    for (int a = 0; a < 10; ++a) {
      EXPECT_EQ(neg.an[r][a], conSegnoOpposto(base.an[r][a])) << r << "," << a;
      EXPECT_EQ(neg.be[r][a], conSegnoOpposto(base.be[r][a])) << r << "," << a;
      EXPECT_EQ(neg.rigc[r][a], conSegnoOpposto(base.rigc[r][a])) << r << "," << a;
    }
  // A zero distance divided by a negative depth is a negative zero, and the text shows it.
  EXPECT_EQ(neg.be[0][3], "-0.00");
  EXPECT_EQ(neg.be[0][6], "-0.00");
}

struct CasoRifiuto {
  const char* nome;
  double C, B, D, qc;
  int pa;
  calc::ErroreCalcolo errore;
};
class Rifiuto : public ::testing::TestWithParam<CasoRifiuto> {};

TEST_P(Rifiuto, restituisceUnErroreDaMostrare) {
  const CasoRifiuto& c = GetParam();
  const calc::EsitoTensioni e = calc::calcola_tensioni({.C = c.C, .B = c.B, .D = c.D, .qc = c.qc, .pa = c.pa});
  EXPECT_EQ(e.errore, c.errore);
  EXPECT_FALSE(calc::messaggio(e.errore).empty());
  // The check a series makes first refuses it the same way.
  EXPECT_EQ(calc::verifica_tensioni({.C = c.C, .B = c.B, .D = c.D, .qc = c.qc, .pa = c.pa}).errore, c.errore);
}

// Where it refuses nothing, the check gives the calculation's own abscissae and depths, to the last bit.
TEST(Griglia, verificaConLaGeometriaDelCalcolo) {
  // The sets take in both step factors and a negative base.
  for (const calc::ParametriFondazione& p :
       {calc::parametri_della_fondazione(1, 1, 1), calc::parametri_della_fondazione(2, 0.5, 1.5),
        calc::parametri_della_fondazione(90, 400, 3), calc::parametri_della_fondazione(-1.5, 1, 1),
        calc::parametri_della_fondazione(0.6, 61, 2)}) {
    const calc::EsitoTensioni intero = calc::calcola_tensioni(p);
    const calc::EsitoTensioni verificato = calc::verifica_tensioni(p);
    // ASSERT stops here on a refusal, since two refused results could hold equal grids and prove
    // nothing.
    ASSERT_TRUE(intero);
    ASSERT_TRUE(verificato);
    EXPECT_EQ(verificato.grid.ascissa2, intero.grid.ascissa2);
    EXPECT_EQ(verificato.grid.zeta2, intero.grid.zeta2);
    EXPECT_EQ(verificato.grid.zec, intero.grid.zec);
  }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
using EC = calc::ErroreCalcolo;
// A zero B gives a zero step. NaN and infinity are refused as input, while 1e308 is finite and
// fails only when multiplied or doubled, as double ends near 1.8e308; hence the two separate
// errors.
INSTANTIATE_TEST_SUITE_P(Tabella, Rifiuto,
                         ::testing::Values(CasoRifiuto{"base_zero", 0, 0, 1, 1, 3, EC::PassoNullo},
                                           CasoRifiuto{"valori_iniziali", 0, 0, 0, 0, 3, EC::PassoNullo},
                                           CasoRifiuto{"nan", 1, kNaN, 1, 1, 3, EC::ValoreNonFinito},
                                           CasoRifiuto{"carico_infinito", 1, 1, 1, kInf, 3, EC::ValoreNonFinito},
                                           CasoRifiuto{"strisce_enormi", 1, 1, 1e308, 1, 3, EC::FuoriScala},
                                           CasoRifiuto{"base_enorme", 1, 1e308, 1, 1, 3, EC::FuoriScala},
                                           CasoRifiuto{"passi_diversi_da_3", 1, 1, 1, 1, 4, EC::PassiNonSupportati}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(Griglia, messaggioBaseZeroInItaliano) {
  EXPECT_EQ(calc::messaggio(EC::PassoNullo), "La base della fondazione deve essere diversa da zero.");
}

// Strip load in the beta-free form, from the loaded strip's own edges.
double sigmaDaiBordi(double q, double x, double z, double sinistra, double destra) {
  // Both angles are from the vertical, and z must not be zero. For x = 1.2, z = 0.8 and edges at
  // -1 and 1 they are 1.222 and 0.245 radians, and (0.977 + 0.321 - 0.235) / π = 0.338.
  const double t1 = std::atan((x - sinistra) / z);
  const double t2 = std::atan((x - destra) / z);
  return q * (t1 - t2 + std::sin(t1) * std::cos(t1) - std::sin(t2) * std::cos(t2)) / std::acos(-1.0);
}

TEST(Fisica, formaSenzaBetaRiproduceIlValorePubblicato) {
  // Das, Principles of Geotechnical Engineering, Table 10.4: x/b = 1.2, z/b = 0.8.
  EXPECT_NEAR(sigmaDaiBordi(1.0, 1.2, 0.8, -1.0, 1.0), 0.338, 0.0005);
}

TEST(Fisica, grigliaConcordaConLaFormaSenzaBeta) {
  // The set with D = 70 and B = 1 uses the 1.3 step factor, the others 2.2.
  struct {
    double C, B, D, qc;
  } casi[] = {{1, 1, 1, 1}, {0.5, 0.5, 2, 3.2}, {2.5, 2.5, 0.8, 1.1}, {1, 1, 70, 2}, {0.4, 0.4, 0.4, 10}};
  for (const auto& c : casi) {
    const calc::StressGrid g = griglia(c.C, c.B, c.D, c.qc);
    for (int r = 0; r < 12; ++r)
      for (int a = 0; a < 10; ++a) {
        const double atteso = sigmaDaiBordi(c.qc, g.ascissa2[a], g.zeta2[r], c.C + c.D, c.C + 2 * c.D);
        // The stress is read back from the printed text, so its formatting is tested along with
        // the formula.
        const calc::Lettura letto = calc::leggi_decimale(g.rigc[r][a]);
        ASSERT_TRUE(letto);
        // Three printed decimals can be off by half of 0.001, hence 0.0005; the 1e-9 leaves room
        // for floating-point error.
        EXPECT_NEAR(letto.valore, atteso, 0.0005 + 1e-9) << "C " << c.C << " D " << c.D << " " << r << "," << a;
      }
  }
}

}  // namespace

// The foundation form's values as the results run passes them, with three
// distinct values so that no field can stand in for another.
TEST(Griglia, parametriDellaFondazione_baseAmmorsamentoTensione) {
  const calc::ParametriFondazione p = calc::parametri_della_fondazione(2, 0.5, 1.5);
  // The first argument fills both C and B, and the third both qc and q1; d, pa and hf do not come
  // from the form's values.
  EXPECT_EQ(p.C, 2);
  EXPECT_EQ(p.B, 2);
  EXPECT_EQ(p.D, 0.5);
  EXPECT_EQ(p.d, 0);
  EXPECT_EQ(p.qc, 1.5);
  EXPECT_EQ(p.q1, 1.5);
  EXPECT_EQ(p.pa, 3);
  EXPECT_EQ(p.hf, 0.2);
}
