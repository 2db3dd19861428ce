/*
 * Reads a whole file in pieces of 1 MiB, each through a leggi_parte() that opens it anew.
 */
#include "sistema/file_di_sistema.h"

namespace sistema {

Risultato<QByteArray> leggi_file(const QString& percorso) {
  constexpr qint64 kPezzo = qint64{1} << 20;
  QByteArray tutto;
  for (qint64 da = 0;; da += kPezzo) {
    const Risultato<QByteArray> pezzo = leggi_parte(percorso, da, kPezzo);
    if (!pezzo) return fallito(pezzo.motivo());
    tutto += *pezzo;
    // A short piece is the end: a file of exactly 1 MiB takes a second, empty read.
    if (pezzo->size() < kPezzo) return tutto;
  }
}

}  // namespace sistema
