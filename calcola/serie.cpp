#include "calcola/serie.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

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

// The picture of case `c`, written beside "intelaiata.jpg" until it is put in its place; or the reason for the user.
sistema::Risultato<std::unique_ptr<esecuzione::DiagrammaInSospeso>> diagramma_di(const Caso& c,
                                                                                 output::FontiDiagramma& fonti,
                                                                                 output::Tele& tele,
                                                                                 const sistema::Cartella& cartella) {
  const sistema::Risultato<esecuzione::Preparato> caso = esecuzione::prepara(parametri(c), fonti, tele);
  if (!caso) return sistema::fallito(caso.motivo());
  const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(caso->immagine(tele));
  if (!jpeg) return sistema::fallito(jpeg.motivo());
  return esecuzione::DiagrammaInSospeso::inizia(*jpeg, cartella);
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
          QStringLiteral("La tabella «%1» è stata scritta, ma il sistema non ha confermato che sia sul disco (%2).")
              .arg(mostrato_, fatto->non_confermato));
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

// The cases' sections and table rows, composed on every processor a block at
// a time and handed over in the cases' order: while the writer (the thread
// that made it) appends one block, the next is being composed. Memory holds
// two blocks, whatever the series' length; the bytes are those of one thread.
class Composizione {
 public:
  struct Pezzo {
    QByteArray sezione;
    QByteArray righe;  // of the table, when there is one
  };

  Composizione(const Richiesta& r, bool con_righe)
      : r_(r), con_righe_(con_righe), fili_(std::max(1, QThread::idealThreadCount())) {
    avvia(blocchi_[0], 0);
  }
  ~Composizione() {
    for (Blocco& b : blocchi_) aspetta(b);
  }
  Composizione(const Composizione&) = delete;
  Composizione& operator=(const Composizione&) = delete;

  // Case `i` (from 0, one after another): waits for its block, and starts the next one's.
  const Pezzo& pezzo(std::size_t i) {
    Blocco& b = blocchi_[(i / kBlocco) % 2];
    if (i % kBlocco == 0) {
      aspetta(b);
      Blocco& dopo = blocchi_[(i / kBlocco + 1) % 2];
      if (i + kBlocco < r_.casi.size()) avvia(dopo, i + kBlocco);
    }
    return b.pezzi[i - b.da];
  }

 private:
  // Each block's pieces are written by its workers only, each its own range,
  // and read by the writer only after every worker's future is ready.
  struct Blocco {
    std::size_t da = 0;
    std::vector<Pezzo> pezzi;
    std::vector<std::future<void>> lavori;
  };
  // About 10 MB of sections and rows: two blocks keep memory bounded however many processors there are.
  static constexpr std::size_t kBlocco = 256;

  void avvia(Blocco& b, std::size_t da) {
    b.da = da;
    const std::size_t a = std::min(r_.casi.size(), da + kBlocco);
    b.pezzi.assign(a - da, {});
    const std::size_t per_filo = (kBlocco + static_cast<std::size_t>(fili_) - 1) / static_cast<std::size_t>(fili_);
    for (std::size_t inizio = da; inizio < a; inizio += per_filo) {
      const std::size_t fine = std::min(a, inizio + per_filo);
      b.lavori.push_back(std::async(std::launch::async, [this, &b, inizio, fine] {
        for (std::size_t k = inizio; k < fine; ++k) {
          // One grid for the case's section and its rows of the table.
          const calc::StressGrid g = griglia(r_.casi[k]);
          Pezzo& p = b.pezzi[k - b.da];
          p.sezione = output::sezione_risultati(g);
          if (con_righe_) p.righe = righe_csv(static_cast<int>(k + 1), r_.casi[k], g, r_.forma);
        }
      }));
    }
  }
  static void aspetta(Blocco& b) {
    for (std::future<void>& l : b.lavori) l.get();
    b.lavori.clear();
  }

  const Richiesta& r_;
  const bool con_righe_;
  const int fili_;
  Blocco blocchi_[2];  // the writer's thread only, but for the pieces, as above
};

}  // namespace

FineSerie esegui(const Richiesta& r, const sistema::Cartella& cartella) {
  FineSerie fine;
  const std::size_t totale = r.casi.size();
  const QString tabella_non_scritta =
      r.csv.isEmpty() ? QString() : QStringLiteral("\nLa tabella CSV non è stata scritta.");
  const QString diagramma_come_prima =
      QStringLiteral("\nIl diagramma «%1» è rimasto com'era.").arg(output::kNomeDiagramma);
  output::FontiDiagramma fonti = output::FontiDiagramma::predefinite(cartella.dir());
  output::Tele tele;

  // The last case's picture written first, beside the old one, so that what refuses it stops the series before
  // the report is touched, as in the windows; it takes the old one's place once the report holds its case.
  sistema::Risultato<std::unique_ptr<esecuzione::DiagrammaInSospeso>> preparato =
      diagramma_di(r.casi.back(), fonti, tele, cartella);
  if (!preparato) return {kScritturaFallita, preparato.motivo() + tabella_non_scritta, {}};
  std::unique_ptr<esecuzione::DiagrammaInSospeso> diagramma_finale = std::move(preparato).valore();

  sistema::Risultato<std::unique_ptr<output::Serie>> iniziata =
      output::Serie::inizia(r.dati, cartella, !r.aggiungi, kAttesaDiUnAltraSerie, interruzione_chiesta);
  if (!iniziata && interruzione_chiesta()) return {kInterrotto, iniziata.motivo() + diagramma_come_prima, {}};
  if (!iniziata) return {kScritturaFallita, iniziata.motivo() + diagramma_come_prima + tabella_non_scritta, {}};
  std::unique_ptr<output::Serie> serie = std::move(iniziata).valore();
  std::optional<Tabella> tabella;
  if (!r.csv.isEmpty()) tabella.emplace(r);
  std::size_t scritti = 0;
  // Told once, when it is seen: what is done then takes the disk's time (the report's sync, the table).
  bool detta = false;
  const auto fermata = [&detta]() {
    if (!interruzione_chiesta()) return false;
    if (!std::exchange(detta, true))
      scrivi_errore(
          QStringLiteral("\nInterruzione: si chiudono il file di stampa e la tabella con i casi già scritti "
                         "(un'altra interruzione ferma subito, senza la serie).\n"));
    return true;
  };
  {
    Avanzamento avanzamento(r.avanzamento, QStringLiteral("caso"), static_cast<qint64>(totale));
    Composizione composti(r, tabella && tabella->in_corsa());
    for (; scritti < totale && !fermata(); ++scritti) {
      const Composizione::Pezzo& pezzo = composti.pezzo(scritti);
      if (const sistema::Riuscita a = serie->aggiungi(pezzo.sezione); !a)
        return {kScritturaFallita, a.motivo() + diagramma_come_prima + tabella_non_scritta, {}};
      if (tabella) tabella->aggiungi(pezzo.righe);
      avanzamento.passo(static_cast<qint64>(scritti) + 1);
    }
  }
  if (scritti == 0) {
    serie.reset();  // nothing of the series: the report stays as it was
    return {
        kInterrotto,
        QStringLiteral("Interrotto prima del primo caso: il file di stampa è rimasto com'era.") + diagramma_come_prima,
        {}};
  }
  const sistema::Esito report = serie->concludi();
  serie.reset();  // the lock goes back to other copies now
  if (!report.ok()) return {kScritturaFallita, report.errore + diagramma_come_prima + tabella_non_scritta, {}};

  // Now the picture of the last case the report holds.
  sistema::Esito diagramma;
  if (scritti == totale) {
    diagramma = diagramma_finale->concludi();
  } else {
    diagramma_finale.reset();
    const sistema::Risultato<std::unique_ptr<esecuzione::DiagrammaInSospeso>> ultimo_scritto =
        diagramma_di(r.casi[scritti - 1], fonti, tele, cartella);
    diagramma = ultimo_scritto ? (*ultimo_scritto)->concludi() : sistema::Esito{ultimo_scritto.motivo(), {}};
  }
  const QString nome_report = output::nome_file_report(r.dati.nome);
  if (!r.aggiungi) {
    QString intestazione = QStringLiteral("Intestazione scritta in %1").arg(nome_report);
    if (!report.avviso.isEmpty()) intestazione += QStringLiteral(". ") + report.avviso;
    fine.notizie << intestazione;
  }
  if (diagramma.ok()) {
    fine.notizie << QStringLiteral("Risultati aggiunti a %1, diagramma salvato come %2")
                        .arg(nome_report, output::kNomeDiagramma);
  } else {
    fine.stato = kScritturaFallita;
    fine.errore += diagramma.errore + QLatin1Char('\n');
    fine.notizie << QStringLiteral("Risultati aggiunti a %1").arg(nome_report);
  }

  if (tabella)
    if (const sistema::Riuscita t = tabella->concludi(scritti); !t) {
      if (fine.stato == kScritto) fine.stato = interruzione_chiesta() ? kInterrotto : kScritturaFallita;
      fine.errore += t.motivo() +
                     (diagramma.ok() ? QStringLiteral("\nIl file di stampa e il diagramma sono stati scritti.")
                                     : QStringLiteral("\nIl file di stampa è stato scritto.")) +
                     QLatin1Char('\n');
    }
  if (scritti < totale) {
    if (fine.stato == kScritto) fine.stato = kInterrotto;
    fine.errore +=
        QStringLiteral("Interrotto: sono stati scritti %1 casi di %2 nel file di stampa %3; i successivi no.")
            .arg(migliaia(static_cast<qint64>(scritti)), migliaia(static_cast<qint64>(totale)), nome_report);
  }
  if (fine.errore.endsWith(QLatin1Char('\n'))) fine.errore.chop(1);
  return fine;
}

}  // namespace calcola
