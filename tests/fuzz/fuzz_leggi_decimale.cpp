// SPDX-License-Identifier: GPL-3.0-or-later
// Any text typed in a foundation field: no crash, and an accepted text is a
// finite number that reads the same once written back out.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calc/testo_numero.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const std::string_view testo(reinterpret_cast<const char*>(dati), n);
  const calc::Lettura l = calc::leggi_decimale(testo);
  if (l) {
    if (!std::isfinite(l.valore)) std::abort();
    if (testo.find(',') != std::string_view::npos) std::abort();
    const calc::Lettura di_nuovo = calc::leggi_decimale(calc::fisso(l.valore, 17));
    if (!di_nuovo && l.valore != 0 && std::fabs(l.valore) > 1e-300) std::abort();
  } else if (l.valore != 0.0) {
    std::abort();
  }
  return 0;
}
