// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary entered texts in the report header: no crash, each text lands
// unchanged inside its fragment, and the fixed text around it is intact.
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QStringList>

#include "output/frammenti.h"
#include "output/report.h"

namespace {

// Builds the expected bytes by putting testo where the fragment's first "%s" stands, then compares
// them at da. On a match da moves past them: "<B>%s</B>" with "x" advances it by 8. A section that
// ends too early gives a shorter mid() and aborts too.
void atteso(const QByteArray& sezione, const char* frammento, const QByteArray& testo, qsizetype& da) {
  const QByteArray f(frammento);
  const qsizetype s = f.indexOf("%s");
  const QByteArray pieno = f.left(s) + testo + f.mid(s + 2);
  if (sezione.mid(da, pieno.size()) != pieno) std::abort();
  da += pieno.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  // Three texts separated by NUL bytes.
  const QByteArray ingresso(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
  // Empty input still splits into one empty part, so two more are added; parts after the third are
  // ignored.
  QList<QByteArray> parti = ingresso.split('\0');
  while (parti.size() < 3) parti << QByteArray();
  const output::DatiGenerali dati_progetto{QStringLiteral("rel"), QString::fromUtf8(parti[0]),
                                           QString::fromUtf8(parti[1]), QString::fromUtf8(parti[2])};
  const QByteArray sezione = output::sezione_intestazione(dati_progetto);

  namespace fr = output::frammenti;
  qsizetype da = 0;
  // The expected text comes from the decoded QString, not from parti: fromUtf8 replaces malformed
  // bytes, so the raw input could differ from a correct header.
  atteso(sezione, fr::H1, dati_progetto.calcolista.toUtf8(), da);
  const QByteArray tra = QByteArray(fr::H2) + fr::H3 + fr::H3;
  if (sezione.mid(da, tra.size()) != tra) std::abort();
  da += tra.size();
  atteso(sezione, fr::H4, dati_progetto.ditta.toUtf8(), da);
  const QByteArray tra2 = QByteArray(fr::H5) + fr::H3 + fr::H6;
  if (sezione.mid(da, tra2.size()) != tra2) std::abort();
  da += tra2.size();
  atteso(sezione, fr::H7, dati_progetto.oggetto.toUtf8(), da);
  // Only the ending is checked here; bytes between da and this tail are not compared.
  if (!sezione.endsWith(QByteArray(fr::aa_riga2) + "</P>")) std::abort();
  return 0;
}
