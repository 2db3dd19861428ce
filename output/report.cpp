// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/report.h"

#include <string_view>

#include "calc/testo_numero.h"
#include "output/frammenti.h"
#include "sistema/aggiunta_file.h"
#include "sistema/sostituzione_file.h"

namespace output {

namespace {

namespace fr = frammenti;

// Gathers a section's bytes in the order of the calls, with "\n" line ends throughout; the
// platform's line ends are put in once, when in_modo_testo() hands the text over.
class Sezione {
 public:
  Sezione() { testo_.reserve(qsizetype{32} * 1024); }  // a results section is about 30 KB
  void scrivi(const char* frammento) { testo_ += frammento; }

  // The filling is spliced in, never interpreted: "%", "%s" and "<b>" stay as typed.
  void scrivi(const char* frammento, const QByteArray& riempimento) {
    // The fragment must hold a "%s", since the lengths below are reckoned from its position; only
    // the first is filled. For "<b>%s</b>" the position is 3: three bytes go in, then the filling,
    // then the 9 - 3 - 2 = 4 bytes of "</b>".
    const std::string_view f(frammento);
    const std::size_t segnaposto = f.find("%s");
    testo_.append(f.data(), static_cast<qsizetype>(segnaposto));
    testo_ += riempimento;
    testo_.append(f.data() + segnaposto + 2, static_cast<qsizetype>(f.size() - segnaposto - 2));
  }
  void scrivi(const char* frammento, const std::string& riempimento) {
    scrivi(frammento, QByteArray::fromStdString(riempimento));
  }

  QByteArray in_modo_testo() const {
#ifdef Q_OS_WIN
    // Works on a copy, so the gathered text keeps its "\n" and a second call does not double the
    // "\r".
    QByteArray t = testo_;
    return t.replace("\n", "\r\n");
#else
    return testo_;
#endif
  }

 private:
  QByteArray testo_;
};

// One table: a row of abscissas, then for each depth its value followed by one cell per abscissa.
// `righe` must be indexed as the grid is, depth first.
void blocco_tabella(Sezione& s, const calc::StressGrid& g, const calc::Righe& righe) {
  s.scrivi(fr::R4, g.asci[0]);
  // Starts from 1 because R4 has already taken the first abscissa.
  for (int a = 1; a < calc::kAscisse; ++a) s.scrivi(fr::R5, g.asci[a]);
  for (int r = 0; r < calc::kRighe; ++r) {
    s.scrivi(fr::R6, calc::f2(g.zeta2[r]));
    for (int a = 0; a < calc::kAscisse; ++a) s.scrivi(fr::R7, righe[r][a]);
  }
  s.scrivi(fr::R8);
}

}  // namespace

QString nome_file_report(const QString& nome) {
  return nome + QStringLiteral(".html");
}

// The length check on NOME goes through this list, so a file name added to the writing of the
// report must be added here too.
QStringList nomi_dei_file(const QString& nome) {
  const QString report = nome_file_report(nome);
  return {report,
          report + kSuffissoTurno,
          report + sistema::kSuffissoAggiunta,
          report + kSuffissoCopia,
          sistema::modello_temporaneo(report),
          sistema::modello_temporaneo(report + kSuffissoCopia)};
}

QByteArray sezione_intestazione(const DatiGenerali& dati) {
  Sezione s;
  s.scrivi(fr::H1, dati.calcolista.toUtf8());
  s.scrivi(fr::H2);
  s.scrivi(fr::H3);
  s.scrivi(fr::H3);
  s.scrivi(fr::H4, dati.ditta.toUtf8());
  s.scrivi(fr::H5);
  s.scrivi(fr::H3);
  s.scrivi(fr::H6);
  s.scrivi(fr::H7, dati.oggetto.toUtf8());
  s.scrivi(fr::H3);
  s.scrivi(fr::H8);
  s.scrivi(fr::H9);
  for (int i = 0; i < 3; ++i) s.scrivi(fr::H3);
  s.scrivi(fr::H10);
  s.scrivi(fr::H11);
  for (int i = 0; i < 5; ++i) s.scrivi(fr::H3);
  s.scrivi(fr::H12);
  s.scrivi(fr::H13);
  // This filling is fixed text, unlike the three typed ones above, and it closes the section:
  // finisce_una_sezione() relies on that to recognise a header's end.
  s.scrivi(fr::H14, QByteArray(fr::aa_riga1) + '\n' + fr::aa_riga2);
  return s.in_modo_testo();
}

QByteArray sezione_risultati(const calc::StressGrid& g) {
  Sezione s;
  s.scrivi(fr::R1);
  s.scrivi(fr::R2);
  s.scrivi(fr::R3);
  blocco_tabella(s, g, g.an);
  s.scrivi(fr::H12);
  s.scrivi(fr::R9);
  blocco_tabella(s, g, g.be);
  s.scrivi(fr::R10, calc::f2(g.zeta2[calc::kRighe - 1]));
  blocco_tabella(s, g, g.rigc);
  s.scrivi(fr::H12);
  // R11 must stay last, as kFineRisultati is this same fragment.
  s.scrivi(fr::R11);
  return s.in_modo_testo();
}

const QByteArrayView kFineRisultati(fr::R11);

bool finisce_una_sezione(QByteArrayView testo) {
  // The header's last line is fixed text, whatever the general data say.
  static const QByteArray fine_intestazione = sezione_intestazione({}).right(64);
  return testo.endsWith(kFineRisultati) || testo.endsWith(fine_intestazione);
}

}  // namespace output
