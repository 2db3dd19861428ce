#include "calcola/console.h"

#include <cstdio>

namespace calcola {

bool scrivi_uscita(const QByteArray& byte) {
  const bool scritto = std::fwrite(byte.constData(), 1, static_cast<std::size_t>(byte.size()), stdout) ==
                       static_cast<std::size_t>(byte.size());
  return std::fflush(stdout) == 0 && scritto && std::ferror(stdout) == 0;
}

bool scrivi_uscita(const QString& testo) {
  return scrivi_uscita(testo.toUtf8());
}

void scrivi_errore(const QString& testo) {
  std::fputs(testo.toUtf8().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace calcola
