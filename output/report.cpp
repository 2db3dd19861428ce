#include "output/report.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <string_view>

#include "calc/testo_numero.h"
#include "output/frammenti.h"
#include "output/scrittura.h"

namespace output {

namespace {

namespace fr = frammenti;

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

// Two copies of the program on one report take turns: each rewrite reads
// what the other has written.
class Turno {
 public:
  Turno(const Cartella& cartella, const QString& nome) : blocco_(cartella.file(nome + kSuffissoTurno)) {
    // Short, even retries: a copy that writes in a burst gives the lock back
    // for moments only.
    QDeadlineTimer scadenza(kAttesaMassima);
    while ((esito_ = blocco_.prova()) == Blocco::Tentativo::Occupato && !scadenza.hasExpired()) QThread::msleep(5);
  }
  static constexpr int kAttesaMassima = 5000;  // ms
  bool preso() const { return esito_ == Blocco::Tentativo::Preso; }
  QString motivo() const {
    if (esito_ == Blocco::Tentativo::Occupato)
      return QStringLiteral("è in uso da un'altra copia del programma; riprovare tra poco");
    const QFileInfo blocco(blocco_.percorso());
    if (!blocco.dir().exists()) return QStringLiteral("la cartella non esiste");
    return QStringLiteral(
               "non si riesce a creare accanto al file «%1», che regola le scritture di più copie del "
               "programma (%2)")
        .arg(blocco.fileName(), motivo_di_sistema(blocco_.errore()));
  }

 private:
  Blocco blocco_;
  Blocco::Tentativo esito_ = Blocco::Tentativo::Errore;
};

// The report under its turn, read as it is on disk now; `errore` says why
// not, for the user. Held for the whole rewrite that follows.
struct ReportInTurno {
  ReportInTurno(const Cartella& cartella, const QString& nome) : file(cartella.mostrato(nome)), turno(cartella, nome) {
    if (!turno.preso()) {
      errore = errore_file(file, turno.motivo());
      return;
    }
    const QString letto = leggi_tutto(cartella, nome, contenuto, esiste);
    if (!letto.isEmpty()) errore = errore_file(file, letto);
  }
  const QString file;  // as the user knows it
  const Turno turno;
  QByteArray contenuto;
  bool esiste = false;
  QString errore;
};

}  // namespace

QString nome_file_report(const QStringList& dati) {
  return dati.value(0) + QStringLiteral(".html");
}

QStringList nomi_dei_file(const QString& nome) {
  const QString report = nome_file_report({nome});
  return {report, report + kSuffissoTurno, report + kSuffissoCopia, modello_temporaneo(report),
          modello_temporaneo(report + kSuffissoCopia)};
}

QByteArray sezione_intestazione(const QStringList& dati) {
  Sezione s;
  s.scrivi(fr::H1, dati.value(1).toUtf8());
  s.scrivi(fr::H2);
  s.scrivi(fr::H3);
  s.scrivi(fr::H3);
  s.scrivi(fr::H4, dati.value(2).toUtf8());
  s.scrivi(fr::H5);
  s.scrivi(fr::H3);
  s.scrivi(fr::H6);
  s.scrivi(fr::H7, dati.value(3).toUtf8());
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

Esito stampa_intestazione(const QStringList& dati, const Cartella& cartella) {
  if (dati.size() != 4) return {kDatiGeneraliMancanti, {}};
  const QString nome = nome_file_report(dati);
  const ReportInTurno report(cartella, nome);
  if (!report.errore.isEmpty()) return {report.errore, {}};
  // Results sections end with the picture: a report holding one is kept before it goes.
  Esito esito;
  if (report.esiste && report.contenuto.contains(fr::R11)) {
    const QString copia = nome + kSuffissoCopia;
    const QString non_copiato = sostituisci_file(cartella, copia, report.contenuto);
    if (!non_copiato.isEmpty())
      return {QStringLiteral("Il file di stampa «%1» contiene già dei risultati e non è stato possibile conservarlo "
                             "come «%2» (%3): non è stato toccato.")
                  .arg(report.file, cartella.mostrato(copia), non_copiato),
              {}};
    esito.avviso = QStringLiteral("I risultati precedenti sono stati conservati in %1.").arg(copia);
  }
  const QString motivo = sostituisci_file(cartella, nome, kBom + sezione_intestazione(dati));
  if (!motivo.isEmpty()) return {errore_file(report.file, motivo) + come_e_rimasto(report.esiste), {}};
  return esito;
}

Esito stampa_risultati(const calc::StressGrid& grid, const QStringList& dati, const Cartella& cartella) {
  if (dati.isEmpty()) return {kDatiGeneraliMancanti, {}};
  const QString nome = nome_file_report(dati);
  // The whole report is written anew beside the old one and then takes its
  // place: a failure or a kill at any moment leaves it as it was.
  ReportInTurno report(cartella, nome);
  if (!report.errore.isEmpty()) return {report.errore, {}};
  if (!report.esiste) report.contenuto = kBom;  // a report created here starts like any other
  report.contenuto += sezione_risultati(grid);
  const QString motivo = sostituisci_file(cartella, nome, report.contenuto);
  if (!motivo.isEmpty()) return {errore_file(report.file, motivo) + come_e_rimasto(report.esiste), {}};
  return {};
}

}  // namespace output
