// SPDX-License-Identifier: GPL-3.0-or-later
#include "calcola/console.h"

#include <cerrno>
#include <cstdio>

namespace calcola {

// Sends UTF-8 bytes to the standard streams through the C library and flushes at each call. Output
// succeeds only if the count, the flush and the stream's error flag all agree, since a buffered
// write may fail only at the flush; errno is cleared first so that an older error is not reported.
sistema::Riuscita scrivi_uscita(const QByteArray& byte) {
  errno = 0;
  const bool scritto = std::fwrite(byte.constData(), 1, static_cast<std::size_t>(byte.size()), stdout) ==
                       static_cast<std::size_t>(byte.size());
  const bool svuotato = std::fflush(stdout) == 0;
  if (scritto && svuotato && std::ferror(stdout) == 0) return {};
  return sistema::fallito(motivo_della_libreria_c(errno));
}

sistema::Riuscita scrivi_uscita(const QString& testo) {
  return scrivi_uscita(testo.toUtf8());
}

void scrivi_errore(const QString& testo) {
  std::fputs(testo.toUtf8().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace calcola
