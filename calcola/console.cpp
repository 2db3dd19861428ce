#include "calcola/console.h"

#include <cstdio>

namespace calcola {

void scrivi_uscita(const QString& testo) {
  std::fputs(testo.toUtf8().constData(), stdout);
  std::fflush(stdout);
}

void scrivi_errore(const QString& testo) {
  std::fputs(testo.toUtf8().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace calcola
