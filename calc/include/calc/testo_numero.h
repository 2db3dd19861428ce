// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed-point number text for the report and the diagram, independent of the
// C locale: Qt sets it from the environment, and an Italian one would give "0,30".

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// "%0.<decimali>f" of the exact binary value, halfway cases to even, "-0.00"
// for negative values that round to zero and for negative zero.
std::string fisso(double valore, int decimali);

inline std::string f2(double valore) {
  return fisso(valore, 2);
}
inline std::string f3(double valore) {
  return fisso(valore, 3);
}

// The shortest text that reads back as the same double ("0.1", "2.5e-07").
std::string piu_breve(double valore);

// A decimal number with a point, as typed in a field: optional surrounding
// blanks, optional sign, digits with an optional fraction and exponent.
// Refuses commas, "nan", "inf", hex and anything left over.
enum class ErroreLettura { Nessuno, Vuoto, VirgolaDecimale, NonNumero, FuoriIntervallo };
struct Lettura {
  double valore = 0.0;
  ErroreLettura errore = ErroreLettura::Nessuno;
  explicit operator bool() const { return errore == ErroreLettura::Nessuno; }
};
Lettura leggi_decimale(std::string_view testo);

}  // namespace calc
