#include <cstdio>

#include <windows.h>

#include "calcola/console.h"

namespace calcola {

void prepara_console() {
  SetConsoleOutputCP(CP_UTF8);
}

void scrivi_uscita(const QString& testo) {
  std::fputs(testo.toUtf8().constData(), stdout);
  std::fflush(stdout);
}

void scrivi_errore(const QString& testo) {
  std::fputs(testo.toUtf8().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace calcola
