// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "calc/testo_numero.h"

namespace {

// Exercises the two directions of number text: calc::fisso writes a double with a fixed number of
// decimals, calc::leggi_decimale reads one typed by a user. Two tables drive the parameterised
// suites, one row per test. No row depends on the locale, so the same expectations must hold when
// the run is started under a locale with a decimal comma. This first test checks that such a run
// really has the comma active.
TEST(Ambiente, localeItalianoAttivoQuandoRichiesto) {
  // Guards the it_IT run: it would prove nothing if the locale were not installed.
  const char* richiesto = std::getenv("LC_ALL");
  // The null check comes first because strncmp may not be given a null pointer. Comparing five
  // characters lets "it_IT.UTF-8" through as well as "it_IT".
  if (richiesto == nullptr || std::strncmp(richiesto, "it_IT", 5) != 0) GTEST_SKIP();
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

struct CasoFisso {
  const char* nome;
  double valore;
  int decimali;
  const char* atteso;
};

class Fisso : public ::testing::TestWithParam<CasoFisso> {};

TEST_P(Fisso, scriveIlValoreEsattoArrotondato) {
  const CasoFisso& c = GetParam();
  EXPECT_EQ(calc::fisso(c.valore, c.decimali), c.atteso);
}

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12 and
// 0.38. 1.005 is stored slightly below its decimal text and gives 1.00, while 0.0005 is stored
// slightly above and gives 0.001. The sign survives rounding to zero, hence "-0.00".
INSTANTIATE_TEST_SUITE_P(Tabella, Fisso,
                         ::testing::Values(CasoFisso{"punto_non_virgola", 0.3, 2, "0.30"},
                                           CasoFisso{"pareggio_esatto_al_pari_giu", 0.125, 2, "0.12"},
                                           CasoFisso{"pareggio_esatto_al_pari_su", 0.375, 2, "0.38"},
                                           CasoFisso{"pareggio_tre_decimali", 0.0625, 3, "0.062"},
                                           CasoFisso{"valore_binario_sotto_il_pareggio", 1.005, 2, "1.00"},
                                           CasoFisso{"valore_binario_sopra_il_pareggio", 0.0005, 3, "0.001"},
                                           CasoFisso{"negativo_che_arrotonda_a_zero", -0.001, 2, "-0.00"},
                                           CasoFisso{"zero_negativo", -0.0, 2, "-0.00"},
                                           CasoFisso{"zero_negativo_tre_decimali", -0.0, 3, "-0.000"},
                                           CasoFisso{"zero_positivo", 0.0, 3, "0.000"},
                                           CasoFisso{"cifra_prima_del_punto", 0.5, 2, "0.50"},
                                           CasoFisso{"nessun_raggruppamento", 1234567.891, 2, "1234567.89"},
                                           CasoFisso{"grande", 1e20, 2, "100000000000000000000.00"},
                                           CasoFisso{"negativo", -63.0812, 2, "-63.08"}),
                         [](const auto& riga) { return std::string(riga.param.nome); });

TEST(Fisso, valoreMassimoNonSiTronca) {
  const std::string s = calc::fisso(std::numeric_limits<double>::max(), 3);
  // The largest double, about 1.797e308, has 309 digits before the point; the point and three
  // decimals add 4. A fixed buffer sized for ordinary values would cut it.
  EXPECT_EQ(s.size(), 309u + 4u);
  EXPECT_EQ(s.substr(0, 6), "179769");
  EXPECT_EQ(s.substr(s.size() - 4), ".000");
}

// In rows that expect an error, valore is only a filler 0: the test compares it just when errore
// is Nessuno.
struct CasoLettura {
  const char* nome;
  const char* testo;
  calc::ErroreLettura errore;
  double valore;
};

class Lettura : public ::testing::TestWithParam<CasoLettura> {};

TEST_P(Lettura, accettaSoloDecimaliColPunto) {
  const CasoLettura& c = GetParam();
  const calc::Lettura l = calc::leggi_decimale(c.testo);
  EXPECT_EQ(l.errore, c.errore);
  if (c.errore == calc::ErroreLettura::Nessuno) {
    EXPECT_EQ(l.valore, c.valore);
  }
}

using E = calc::ErroreLettura;
// nan, inf and 0x10 are forms that strtod accepts, so these rows pin a narrower grammar. "1,5" has
// an error of its own, apart from NonNumero, and 1e400 is well formed but beyond the range of a
// double.
INSTANTIATE_TEST_SUITE_P(
    Tabella, Lettura,
    ::testing::Values(
        CasoLettura{"intero", "2", E::Nessuno, 2.0}, CasoLettura{"spazi_attorno", " 2 ", E::Nessuno, 2.0},
        CasoLettura{"decimale", "1.5", E::Nessuno, 1.5}, CasoLettura{"iniziale_del_campo", "0.0", E::Nessuno, 0.0},
        CasoLettura{"segno_meno", "-0.25", E::Nessuno, -0.25}, CasoLettura{"segno_piu", "+3", E::Nessuno, 3.0},
        CasoLettura{"senza_cifra_iniziale", ".5", E::Nessuno, 0.5}, CasoLettura{"punto_finale", "5.", E::Nessuno, 5.0},
        CasoLettura{"esponente", "1.2e1", E::Nessuno, 12.0}, CasoLettura{"vuoto", "", E::Vuoto, 0},
        CasoLettura{"solo_spazi", "   ", E::Vuoto, 0}, CasoLettura{"virgola", "1,5", E::VirgolaDecimale, 0},
        CasoLettura{"lettere", "abc", E::NonNumero, 0}, CasoLettura{"nan", "nan", E::NonNumero, 0},
        CasoLettura{"inf", "inf", E::NonNumero, 0}, CasoLettura{"meno_inf", "-inf", E::NonNumero, 0},
        CasoLettura{"esadecimale", "0x10", E::NonNumero, 0}, CasoLettura{"esponente_monco", "1e", E::NonNumero, 0},
        CasoLettura{"due_punti", "1.5.2", E::NonNumero, 0}, CasoLettura{"spazio_interno", "1 5", E::NonNumero, 0},
        CasoLettura{"solo_segno", "-", E::NonNumero, 0},
        CasoLettura{"oltre_il_massimo", "1e400", E::FuoriIntervallo, 0}),
    [](const auto& riga) { return std::string(riga.param.nome); });

}  // namespace
