// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes under a record's name: no crash; what is read as a record writes
// back to the very same bytes (nothing else is ever read as one), and no
// text is both a record and one cut short.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>

#include "sistema/aggiunta_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QByteArray testo(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
  const bool incompleto = sistema::RegistroAggiunta::incompleto(testo);
  const std::optional<sistema::RegistroAggiunta> r = sistema::RegistroAggiunta::leggi(testo);
  if (!r) return 0;
  if (incompleto || r->testo() != testo || r->prima < 0 || (r->prevista && r->prevista->dopo < r->prima)) std::abort();
  return 0;
}
