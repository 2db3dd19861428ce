/*
 * Runs a series of cases into one report, with the diagram of a single case and, on request, a CSV
 * table. The picture of the last case is saved first, then the report is opened and receives one
 * grid per case, and the table comes after the report is closed. The count of cases written links
 * the steps: after an interruption it decides which case is drawn again and where the table ends.
 * Each case's values are turned into a grid when needed, so the grids of a long series are never
 * held together.
 */
#include "calcola/serie.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <chrono>
#include <memory>

#include "calcola/console.h"
#include "calcola/interruzione.h"
#include "esecuzione/calcolo.h"
#include "output/fonti_diagramma.h"
#include "output/jpeg.h"
#include "output/report.h"
#include "output/scrittura_report.h"
#include "output/tele.h"
#include "sistema/sostituzione_file.h"

namespace calcola {

namespace {

// Another series on the same report holds its turn for as long as it writes: wait for it.
constexpr std::chrono::hours kAttesaDiUnAltraSerie{24};

calc::ParametriFondazione parametri(const Caso& c) {
  return calc::parametri_della_fondazione(c.base, c.ammorsamento, c.tensione);
}

// A case already checked (every one is, before the series starts): its grid alone.
calc::StressGrid griglia(const Caso& c) {
  return calc::calcola_tensioni(parametri(c)).grid;
}

// Which case "intelaiata.jpg" holds, for the messages of a series that stopped.
QString diagramma_del(const Caso& c, std::size_t numero) {
  const QString caso =
      c.riga > 0 ? QStringLiteral("caso %1 (riga %2)").arg(numero).arg(c.riga) : QStringLiteral("caso %1").arg(numero);
  return QStringLiteral("\nIl diagramma «%1» è quello del %2.").arg(output::kNomeDiagramma, caso);
}

// A counter rewritten in place on the error stream. The clock starts with the object, so a series
// that ends within 100 ms shows only its last case. The destructor erases the line, and only if
// one was written, so its scope must end before other messages are printed.
class Avanzamento {
 public:
  Avanzamento(bool attivo, qint64 totale) : attivo_(attivo), totale_(totale) { tempo_.start(); }
  void caso(qint64 n) {
    // Less than 100 ms after the last update the case is skipped, except the final one, so the
    // count reaches the total when the series is completed.
    if (!attivo_ || (tempo_.elapsed() < 100 && n != totale_)) return;
    tempo_.restart();
    scrivi_errore(QStringLiteral("\rcaso %1 di %2").arg(migliaia(n), migliaia(totale_)));
    scritto_ = true;
  }
  ~Avanzamento() {
    if (scritto_) scrivi_errore(QStringLiteral("\r\x1b[K"));
  }

 private:
  bool attivo_;
  qint64 totale_;
  bool scritto_ = false;
  QElapsedTimer tempo_;
};

// The picture of case `c`, as the windows' run saves it.
sistema::Esito salva_il_diagramma(const Caso& c, output::FontiDiagramma& fonti, output::Tele& tele,
                                  const sistema::Cartella& cartella) {
  const sistema::Risultato<esecuzione::Preparato> caso = esecuzione::prepara(parametri(c), fonti, tele);
  if (!caso) return {caso.motivo(), {}};
  return esecuzione::salva_diagramma(*caso, tele, cartella, nullptr);
}

// The table of the first `quanti` cases, or the reason for the user that it could not be written.
sistema::Riuscita scrivi_csv(const Richiesta& r, std::size_t quanti) {
  const bool uscita = r.csv == QLatin1String("-");
  std::unique_ptr<sistema::Sostituzione> file;
  const QFileInfo info(r.csv);
  const QString mostrato =
      uscita ? QStringLiteral("standard output") : QDir::toNativeSeparators(info.absoluteFilePath());
  const auto fallita = [&](const QString& motivo) {
    return sistema::fallito(QStringLiteral("Impossibile scrivere la tabella «%1»: %2.").arg(mostrato, motivo));
  };
  if (!uscita) {
    sistema::Risultato<std::unique_ptr<sistema::Sostituzione>> s =
        sistema::Sostituzione::inizia(sistema::Cartella(info.absoluteDir()), info.fileName());
    if (!s) return fallita(s.motivo());
    file = std::move(s).valore();
  }
  QByteArray pezzo = intestazione_csv(r.forma);
  // Sends what has gathered in `pezzo` to whichever destination was chosen and empties it, so that
  // the loop can go on appending to the same buffer.
  const auto scrivi = [&]() -> sistema::Riuscita {
    sistema::Riuscita scritto = uscita ? scrivi_uscita(pezzo) : file->scrivi(pezzo);
    pezzo.clear();
    return scritto;
  };
  for (std::size_t i = 0; i < quanti; ++i) {
    // The grid is calculated again here, one case at a time, and cases are numbered from 1. The
    // text leaves in pieces of at least 1 MiB (1 << 20 = 1048576 bytes), which bounds the memory
    // used however many cases there are.
    pezzo += righe_csv(static_cast<int>(i + 1), r.casi[i], griglia(r.casi[i]), r.forma);
    if (pezzo.size() >= (1 << 20))
      if (const sistema::Riuscita s = scrivi(); !s) return fallita(s.motivo());
  }
  // What is left after the last full piece. With few cases this is the only write, and it carries
  // the heading too.
  if (const sistema::Riuscita s = scrivi(); !s) return fallita(s.motivo());
  if (uscita) return {};
  // Reached only when every piece has been accepted: a failed write returns earlier, without
  // concluding the replacement.
  const sistema::Risultato<sistema::Sostituito> fatto = file->concludi();
  if (!fatto) return fallita(fatto.motivo());
  if (!fatto->non_confermato.isEmpty())
    return sistema::fallito(
        QStringLiteral("La tabella «%1» è stata scritta, ma il sistema non ha confermato che sia sul disco (%2).")
            .arg(mostrato, fatto->non_confermato));
  return {};
}

}  // namespace

// Puts a dot before each group of three digits, counting from the right: for 1234567 the dots go
// in at 4 and then at 1, giving "1.234.567". The sign is set aside first, or -123 would count as
// four characters and become "-.123".
QString migliaia(qint64 n) {
  QString cifre = QString::number(n < 0 ? -n : n);
  for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, QLatin1Char('.'));
  return n < 0 ? QLatin1Char('-') + cifre : cifre;
}

// `r.casi` must hold at least one case, since its last one is drawn straight away, and all must
// have been checked already. The result carries a state, the error text and the news for the user;
// a failure before the report is closed returns at once, while later ones are gathered in `fine`.
FineSerie esegui(const Richiesta& r, const sistema::Cartella& cartella) {
  FineSerie fine;
  const std::size_t totale = r.casi.size();
  // Added to the messages of failures that come before the table's turn; empty when no table was
  // asked for.
  const QString tabella_non_scritta =
      r.csv.isEmpty() ? QString() : QStringLiteral("\nLa tabella CSV non è stata scritta.");
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(cartella.dir());
  output::Tele tele;

  // The picture first, as the windows save it before the report that shows it.
  const Caso& ultimo = r.casi.back();
  const sistema::Esito diagramma = salva_il_diagramma(ultimo, fonti, tele, cartella);
  if (!diagramma.ok()) return {kScritturaFallita, diagramma.errore + tabella_non_scritta, {}};
  const QString ha_il_diagramma = diagramma_del(ultimo, totale);

  sistema::Risultato<std::unique_ptr<output::Serie>> iniziata =
      output::Serie::inizia(r.dati, cartella, !r.aggiungi, kAttesaDiUnAltraSerie, interruzione_chiesta);
  // Opening the series can wait long for another one, and an interruption ends that wait as a
  // failure too. It is tested first so that the user's own stop is not reported as a write error.
  if (!iniziata && interruzione_chiesta()) return {kInterrotto, iniziata.motivo() + ha_il_diagramma, {}};
  if (!iniziata)
    return {kScritturaFallita,
            esecuzione::report_non_aggiornato(iniziata.motivo()) + ha_il_diagramma + tabella_non_scritta,
            {}};
  std::unique_ptr<output::Serie> serie = std::move(iniziata).valore();
  std::size_t scritti = 0;
  {
    Avanzamento avanzamento(r.avanzamento, static_cast<qint64>(totale));
    // The interruption is looked at between cases, so a section is never left half added by it.
    // `scritti` grows only after a successful addition: it is both the number of cases written and
    // the index of the next one.
    for (; scritti < totale && !interruzione_chiesta(); ++scritti) {
      if (const sistema::Riuscita a = serie->aggiungi(griglia(r.casi[scritti])); !a)
        return {kScritturaFallita,
                esecuzione::report_non_aggiornato(a.motivo()) + ha_il_diagramma + tabella_non_scritta,
                {}};
      avanzamento.caso(static_cast<qint64>(scritti) + 1);
    }
  }
  if (scritti == 0) {
    serie.reset();  // nothing of the series: the report stays as it was
    return {kInterrotto,
            QStringLiteral("Interrotto prima del primo caso: il file di stampa è rimasto com'era.") + ha_il_diagramma,
            {}};
  }
  // The report is concluded while the series still holds its turn. Only then is the lock released,
  // before the table, which may take long and does not need it.
  const sistema::Esito report = serie->concludi();
  serie.reset();  // the lock goes back to other copies now
  if (!report.ok())
    return {kScritturaFallita,
            esecuzione::report_non_aggiornato(report.errore) + ha_il_diagramma + tabella_non_scritta,
            {}};
  const QString nome_report = output::nome_file_report(r.dati.nome);
  if (!r.aggiungi) {
    QString intestazione = QStringLiteral("Intestazione scritta in %1").arg(nome_report);
    if (!report.avviso.isEmpty()) intestazione += QStringLiteral(". ") + report.avviso;
    fine.notizie << intestazione;
  }
  fine.notizie
      << QStringLiteral("Risultati aggiunti a %1, diagramma salvato come %2").arg(nome_report, output::kNomeDiagramma);

  if (scritti < totale) {
    // Stopped: the picture is that of the last case written, as after a run in the windows.
    const sistema::Esito rifatto = salva_il_diagramma(r.casi[scritti - 1], fonti, tele, cartella);
    // If 4 cases of 10 were written, the picture is now redone from index 3. When that fails, the
    // message names the last case of the whole series, whose picture was saved at the start.
    if (!rifatto.ok()) fine.errore += rifatto.errore + ha_il_diagramma + QLatin1Char('\n');
  }
  // Only the `scritti` cases that reached the report go into the table, so the two agree after an
  // interruption.
  if (!r.csv.isEmpty())
    if (const sistema::Riuscita tabella = scrivi_csv(r, scritti); !tabella) {
      fine.stato = kScritturaFallita;
      fine.errore += tabella.motivo() + QStringLiteral("\nIl file di stampa e il diagramma sono stati scritti.");
    }
  if (scritti < totale) {
    // A failed write keeps its state even if the series was also interrupted; the text then tells
    // of both.
    if (fine.stato == kScritto) fine.stato = kInterrotto;
    fine.errore +=
        QStringLiteral("Interrotto: sono stati scritti %1 casi di %2 nel file di stampa %3; i successivi no.")
            .arg(migliaia(static_cast<qint64>(scritti)), migliaia(static_cast<qint64>(totale)), nome_report);
  }
  return fine;
}

}  // namespace calcola
