#include "output/report.h"

#include <QFileInfo>

#include <string_view>

#include "calc/testo_numero.h"
#include "output/frammenti.h"
#include "sistema/blocco_file.h"
#include "sistema/sostituzione_file.h"

namespace output {

namespace {

namespace fr = frammenti;
using sistema::Cartella;
using sistema::Esito;

class Sezione {
 public:
  Sezione() { testo_.reserve(qsizetype{32} * 1024); }  // a results section is about 30 KB
  void scrivi(const char* frammento) { testo_ += frammento; }

  // The filling is spliced in, never interpreted: "%", "%s" and "<b>" stay as typed.
  void scrivi(const char* frammento, const QByteArray& riempimento) {
    const std::string_view f(frammento);
    const std::size_t segnaposto = f.find("%s");
    testo_.append(f.data(), static_cast<qsizetype>(segnaposto));
    testo_ += riempimento;
    testo_.append(f.data() + segnaposto + 2, static_cast<qsizetype>(f.size() - segnaposto - 2));
  }
  void scrivi(const char* frammento, const std::string& riempimento) {
    scrivi(frammento, QByteArray::fromStdString(riempimento));
  }

  QByteArray inModoTesto() const {
#ifdef Q_OS_WIN
    QByteArray t = testo_;
    return t.replace("\n", "\r\n");
#else
    return testo_;
#endif
  }

 private:
  QByteArray testo_;
};

void blocco_tabella(Sezione& s, const calc::StressGrid& g, const calc::Righe& righe) {
  s.scrivi(fr::R4, g.asci[0]);
  for (int a = 1; a < calc::kAscisse; ++a) s.scrivi(fr::R5, g.asci[a]);
  for (int r = 0; r < calc::kRighe; ++r) {
    s.scrivi(fr::R6, calc::f2(g.zeta2[r]));
    for (int a = 0; a < calc::kAscisse; ++a) s.scrivi(fr::R7, righe[r][a]);
  }
  s.scrivi(fr::R8);
}

QString errore_file(const QString& file, const QString& motivo) {
  return QStringLiteral(
             "Impossibile scrivere il file di stampa «%1»: %2.\n"
             "Verificare che la cartella esista, sia scrivibile e che il file non sia "
             "aperto in sola lettura o da un altro programma.")
      .arg(file, motivo);
}

// What a failed write left: the report as it was, or none at all.
QString come_e_rimasto(bool esisteva) {
  return esisteva ? QStringLiteral("\nIl file di stampa è rimasto com'era.")
                  : QStringLiteral("\nIl file di stampa non è stato creato.");
}

// Written, but the system did not confirm it is on the disk.
QString non_confermato(const QString& file, const QString& motivo) {
  return QStringLiteral(
             "Il file di stampa «%1» è stato scritto, ma il sistema non ha confermato che sia sul disco (%2): "
             "un'interruzione di corrente potrebbe riportarlo a com'era.")
      .arg(file, motivo);
}

// The report under its turn, read as it is on disk now; `errore` says why
// not, for the user. Two copies of the program on one report take turns, and
// the turn is held for the whole rewrite that follows, so each rewrite reads
// what the other has written.
struct ReportInTurno {
  static constexpr std::chrono::milliseconds kAttesaMassima{5000};

  ReportInTurno(const Cartella& cartella, const QString& nome)
      : file(cartella.mostrato(nome)), turno(cartella.file(nome + kSuffissoTurno)) {
    const sistema::Risultato<bool> preso = turno.prendi(kAttesaMassima);
    if (!preso) {
      const QFileInfo blocco(turno.percorso());
      errore = errore_file(
          file, blocco.dir().exists()
                    ? QStringLiteral("non si riesce a creare accanto al file «%1», che regola le scritture di più "
                                     "copie del programma (%2)")
                          .arg(blocco.fileName(), preso.motivo())
                    : QStringLiteral("la cartella non esiste"));
      return;
    }
    if (!*preso) {
      errore = errore_file(file, QStringLiteral("è in uso da un'altra copia del programma; riprovare tra poco"));
      return;
    }
    sistema::Risultato<std::optional<QByteArray>> letto = sistema::leggi_tutto(cartella, nome);
    if (!letto) {
      errore = errore_file(file, letto.motivo());
    } else if (letto->has_value()) {
      esiste = true;
      contenuto = *std::move(letto).valore();
    }
  }
  const QString file;  // as the user knows it
  sistema::Blocco turno;
  QByteArray contenuto;
  bool esiste = false;
  QString errore;
};

// Writes the report whole; the outcome for the user.
Esito riscrivi(const Cartella& cartella, const QString& nome, const ReportInTurno& report, const QByteArray& dati) {
  const sistema::Risultato<sistema::Sostituito> scritto = sistema::sostituisci_file(cartella, nome, dati);
  if (!scritto) return {errore_file(report.file, scritto.motivo()) + come_e_rimasto(report.esiste), {}};
  if (!scritto->non_confermato.isEmpty()) return {non_confermato(report.file, scritto->non_confermato), {}};
  return {};
}

}  // namespace

QString nome_file_report(const QString& nome) {
  return nome + QStringLiteral(".html");
}

QStringList nomi_dei_file(const QString& nome) {
  const QString report = nome_file_report(nome);
  return {report, report + kSuffissoTurno, report + kSuffissoCopia, sistema::modello_temporaneo(report),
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
  s.scrivi(fr::H14, QByteArray(fr::aa_riga1) + '\n' + fr::aa_riga2);
  return s.inModoTesto();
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
  s.scrivi(fr::R11);
  return s.inModoTesto();
}

Esito stampa_intestazione(const DatiGenerali& dati, const Cartella& cartella) {
  const QString nome = nome_file_report(dati.nome);
  const ReportInTurno report(cartella, nome);
  if (!report.errore.isEmpty()) return {report.errore, {}};
  // Results sections end with the picture: a report holding one is kept before it goes.
  QString conservato;
  if (report.esiste && report.contenuto.contains(fr::R11)) {
    const QString copia = nome + kSuffissoCopia;
    const sistema::Risultato<sistema::Sostituito> copiato =
        sistema::sostituisci_file(cartella, copia, report.contenuto);
    if (!copiato)
      return {QStringLiteral("Il file di stampa «%1» contiene già dei risultati e non è stato possibile conservarlo "
                             "come «%2» (%3): non è stato toccato.")
                  .arg(report.file, cartella.mostrato(copia), copiato.motivo()),
              {}};
    conservato = QStringLiteral("I risultati precedenti sono stati conservati in %1.").arg(copia);
  }
  Esito esito = riscrivi(cartella, nome, report, kBom + sezione_intestazione(dati));
  if (esito.ok()) esito.avviso = conservato;
  return esito;
}

Esito stampa_risultati(const calc::StressGrid& grid, const DatiGenerali& dati, const Cartella& cartella) {
  const QString nome = nome_file_report(dati.nome);
  // The whole report is written anew beside the old one and then takes its
  // place: a failure or a kill at any moment leaves it as it was.
  ReportInTurno report(cartella, nome);
  if (!report.errore.isEmpty()) return {report.errore, {}};
  QByteArray contenuto = kBom;  // a report created here starts like any other
  if (report.esiste) contenuto = std::move(report.contenuto);
  contenuto += sezione_risultati(grid);
  return riscrivi(cartella, nome, report, contenuto);
}

}  // namespace output
