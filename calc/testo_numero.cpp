// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/testo_numero.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace calc {

// Converts doubles to text and typed text to doubles through the charconv functions, which ignore
// the locale. fisso() writes a set number of decimals, and gives an empty string if the result
// does not fit its buffer; piu_breve() writes as few digits as still identify the value.
// leggi_decimale() goes the other way: it trims blanks, checks the grammar by hand, and only then
// converts, returning either the number or the kind of mistake.
std::string fisso(double valore, int decimali) {
  // Large enough for DBL_MAX in fixed notation with a few decimals.
  std::array<char, 400> buf{};
  auto [fine, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), valore, std::chars_format::fixed, decimali);
  if (ec != std::errc{}) return {};
  return std::string(buf.data(), fine);
}

namespace {
bool spazio(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool cifra(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

Lettura leggi_decimale(std::string_view testo) {
  while (!testo.empty() && spazio(testo.front())) testo.remove_prefix(1);
  while (!testo.empty() && spazio(testo.back())) testo.remove_suffix(1);
  if (testo.empty()) return {0.0, ErroreLettura::Vuoto};

  // Grammar check first: from_chars alone would take "inf", "nan" and "1e".
  std::size_t i = 0;
  const std::size_t n = testo.size();
  if (testo[i] == '+' || testo[i] == '-') ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while a lone "." does not.
  std::size_t cifre = 0;
  while (i < n && cifra(testo[i])) {
    ++i;
    ++cifre;
  }
  if (i < n && testo[i] == '.') {
    ++i;
    while (i < n && cifra(testo[i])) {
      ++i;
      ++cifre;
    }
  }
  if (cifre > 0 && i < n && (testo[i] == 'e' || testo[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (testo[j] == '+' || testo[j] == '-')) ++j;
    std::size_t esp = 0;
    while (j < n && cifra(testo[j])) {
      ++j;
      ++esp;
    }
    // The exponent is consumed only if it has digits. In "1e" the index stays on the "e", short of
    // the end, and the text is refused below.
    if (esp > 0) i = j;
  }
  if (cifre == 0 || i != n) {
    // "1,5" stops at the comma and gets its own error, so the user can be told what to change.
    if (testo.find(',') != std::string_view::npos) return {0.0, ErroreLettura::VirgolaDecimale};
    return {0.0, ErroreLettura::NonNumero};
  }

  // from_chars takes no leading '+'.
  std::string_view corpo = testo;
  if (corpo.front() == '+') corpo.remove_prefix(1);
  double v = 0.0;
  auto [fine, ec] = std::from_chars(corpo.data(), corpo.data() + corpo.size(), v);
  // Well-formed text can still exceed a double, as "1e400" does.
  if (ec == std::errc::result_out_of_range || !std::isfinite(v)) return {0.0, ErroreLettura::FuoriIntervallo};
  if (ec != std::errc{} || fine != corpo.data() + corpo.size()) return {0.0, ErroreLettura::NonNumero};
  return {v, ErroreLettura::Nessuno};
}

std::string piu_breve(double valore) {
  // The longest shortest-form double takes 24 characters, so 32 always suffice and the error code
  // needs no check.
  char testo[32];
  const auto fine = std::to_chars(testo, testo + sizeof testo, valore).ptr;
  return {testo, fine};
}

}  // namespace calc
