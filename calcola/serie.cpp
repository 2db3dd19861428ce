// SPDX-License-Identifier: GPL-3.0-or-later
#include "calcola/serie.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <utility>

#include "calcola/console.h"
#include "calcola/interruzione.h"
#include "esecuzione/serie.h"
#include "output/fonti_diagramma.h"
#include "output/report.h"
#include "output/tele.h"
#include "sistema/sostituzione_file.h"

namespace calcola {

namespace {

calc::ParametriFondazione parametri(const Caso& c) {
  return calc::parametri_della_fondazione(c.base, c.ammorsamento, c.tensione);
}

// A case already checked (every one is, before the series starts): its grid alone.
calc::StressGrid griglia(const Caso& c) {
  return calc::calcola_tensioni(parametri(c)).grid;
}

// The table, written as the cases are: into a temporary beside its file,
// which takes the file's place once the report is on the disk; or, on the
// standard output, once the report is, from the grids computed again (what
// went there could not be taken back).
class Tabella {
 public:
  explicit Tabella(const Richiesta& r) : r_(r), uscita_(r.csv == QLatin1String("-")) {
    const QFileInfo info(r.csv);
    mostrato_ = uscita_ ? QStringLiteral("standard output") : QDir::toNativeSeparators(info.absoluteFilePath());
    pezzo_ = intestazione_csv(r.forma);
    if (uscita_) return;
    sistema::Risultato<std::unique_ptr<sistema::Sostituzione>> s =
        sistema::Sostituzione::inizia(sistema::Cartella(info.absoluteDir()), info.fileName());
    if (s) {
      file_ = std::move(s).valore();
      alla_seconda_togli(file_->temporaneo());
    } else {
      motivo_ = s.motivo();
    }
  }
  ~Tabella() { alla_seconda_togli({}); }
  Tabella(const Tabella&) = delete;
  Tabella& operator=(const Tabella&) = delete;

  // Case `numero` (from 1), with its grid; a failure drops the table and is told at the end.
  // Whether the rows are wanted as the cases are written (not for the standard output).
  bool in_corsa() const { return !uscita_ && file_; }
  // The rows of the next case written; a failure drops the table and is told at the end.
  void aggiungi(const QByteArray& righe) {
    if (!in_corsa()) return;
    pezzo_ += righe;
    if (pezzo_.size() >= (1 << 20)) scrivi();
  }

  // The table of the first `quanti` cases in its place, or the reason for the user that it is not.
  sistema::Riuscita concludi(std::size_t quanti) {
    if (uscita_) {
      for (std::size_t i = 0; i < quanti; ++i) {
        if (i % 64 == 0 && interruzione_chiesta()) return fallita(QStringLiteral("interrotto mentre la si scriveva"));
        pezzo_ += righe_csv(static_cast<int>(i + 1), r_.casi[i], griglia(r_.casi[i]), r_.forma);
        if (pezzo_.size() >= (1 << 20)) scrivi();
      }
    }
    scrivi();
    if (!motivo_.isEmpty()) return fallita(motivo_);
    if (uscita_) return {};
    const sistema::Risultato<sistema::Sostituito> fatto = file_->concludi();
    file_.reset();
    if (!fatto) return fallita(fatto.motivo());
    if (!fatto->non_confermato.isEmpty())
      return sistema::fallito(
          sistema::scritto_non_confermato(QStringLiteral("La tabella «%1» è stata scritta").arg(mostrato_),
                                          fatto->non_confermato) +
          QLatin1Char('.'));
    return {};
  }

 private:
  void scrivi() {
    if (pezzo_.isEmpty() || !motivo_.isEmpty()) return;
    const sistema::Riuscita scritto = uscita_ ? scrivi_uscita(pezzo_) : file_->scrivi(pezzo_);
    pezzo_.clear();
    if (scritto) return;
    motivo_ = scritto.motivo();
    file_.reset();  // its temporary goes
  }
  sistema::Motivo fallita(const QString& motivo) const {
    return sistema::fallito(QStringLiteral("Impossibile scrivere la tabella «%1»: %2.").arg(mostrato_, motivo));
  }

  const Richiesta& r_;
  const bool uscita_;
  QString mostrato_;
  std::unique_ptr<sistema::Sostituzione> file_;
  QByteArray pezzo_;
  QString motivo_;  // why the table is not written, once it is known
};

}  // namespace

FineSerie esegui(const Richiesta& r, const sistema::Cartella& cartella) {
  const QString tabella_non_scritta =
      r.csv.isEmpty() ? QString() : QStringLiteral("\nLa tabella CSV non è stata scritta.");
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(cartella.dir());
  output::Tele tele;
  std::optional<Tabella> tabella;
  if (!r.csv.isEmpty()) tabella.emplace(r);
  const esecuzione::Serie serie{r.dati, r.casi.size(), [&r](std::size_t k) { return parametri(r.casi[k]); },
                                r.aggiungi};
  esecuzione::AccantoAllaSerie accanto;
  accanto.interrotta = interruzione_chiesta;
  // What is done once it is seen takes the disk's time (the report's sync, the table): said at once.
  accanto.alla_fermata = [] {
    scrivi_errore(
        QStringLiteral("\nInterruzione: si chiudono il file di stampa e la tabella con i casi già scritti "
                       "(un'altra interruzione ferma subito, senza la serie).\n"));
  };
  Avanzamento avanzamento(r.avanzamento, QStringLiteral("caso"), static_cast<qint64>(r.casi.size()));
  accanto.passo = [&avanzamento](std::size_t scritti) { avanzamento.passo(static_cast<qint64>(scritti)); };
  if (tabella && tabella->in_corsa()) {
    accanto.righe = [&r](std::size_t k, const calc::StressGrid& g) {
      return righe_csv(static_cast<int>(k + 1), r.casi[k], g, r.forma);
    };
    accanto.aggiungi_righe = [&tabella](const QByteArray& righe) { tabella->aggiungi(righe); };
  }
  const esecuzione::FineDellaSerie scritta = esecuzione::esegui(serie, {fonti, tele, cartella}, accanto);
  switch (scritta.come) {
    case esecuzione::FineDellaSerie::Come::Interrotta: return {kInterrotto, scritta.errore, {}};
    case esecuzione::FineDellaSerie::Come::NonScritta:
      return {kScritturaFallita, scritta.errore + tabella_non_scritta, {}};
    case esecuzione::FineDellaSerie::Come::Scritta: break;
  }

  const std::size_t totale = r.casi.size();
  const std::size_t scritti = scritta.scritti;
  const bool diagramma_salvato = scritta.errore.isEmpty();
  FineSerie fine{diagramma_salvato ? kScritto : kScritturaFallita,
                 diagramma_salvato ? QString() : scritta.errore + QLatin1Char('\n'), scritta.notizie};
  if (tabella)
    if (const sistema::Riuscita t = tabella->concludi(scritti); !t) {
      if (fine.stato == kScritto) fine.stato = interruzione_chiesta() ? kInterrotto : kScritturaFallita;
      fine.errore += t.motivo() +
                     (diagramma_salvato ? QStringLiteral("\nIl file di stampa e il diagramma sono stati scritti.")
                                        : QStringLiteral("\nIl file di stampa è stato scritto.")) +
                     QLatin1Char('\n');
    }
  if (scritti < totale) {
    if (fine.stato == kScritto) fine.stato = kInterrotto;
    fine.errore +=
        QStringLiteral("Interrotto: sono stati scritti %1 casi di %2 nel file di stampa %3; i successivi no.")
            .arg(migliaia(static_cast<qint64>(scritti)), migliaia(static_cast<qint64>(totale)),
                 output::nome_file_report(r.dati.nome));
  }
  if (fine.errore.endsWith(QLatin1Char('\n'))) fine.errore.chop(1);
  return fine;
}

}  // namespace calcola
