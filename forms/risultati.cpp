#include "forms/risultati.h"

#include <memory>
#include <mutex>
#include <utility>

#include "calc/griglia_tensioni.h"
#include "forms/stato.h"
#include "output/fili_pittura.h"
#include "output/jpeg.h"
#include "output/pittore.h"
#include "output/report.h"
#include "sistema/sostituzione_file.h"

namespace forms {

namespace {

// The diagram of a run, ready to be painted on the writer's thread, or
// already painted here where the platform renders text on this thread only.
// Painting is most of a run's work on the UI thread: where it can, it goes to
// the writer, so that the window answers at once.
struct DaDipingere {
  output::Disegno disegno;
  QString famiglia;
  QImage dipinta;  // null until painted

  // On the writer's thread.
  QImage immagine(output::Tele& tele) const {
    return dipinta.isNull() ? output::dipingi(disegno, famiglia, &tele) : dipinta;
  }
};

// The layout and the font, known here at once (what can fail before anything
// is written), and the JPEG encoder loaded on this thread.
sistema::Risultato<DaDipingere> prepara_diagramma(const calc::StressGrid& grid, const calc::ParametriFondazione& p,
                                                  Stato& stato) {
  sistema::Risultato<output::Disegno> disegno = output::componi_diagramma(grid, p);
  if (!disegno) return sistema::fallito(disegno.motivo());
  const sistema::Risultato<QString> famiglia = output::trova_font(stato.fonti);
  if (!famiglia) return sistema::fallito(famiglia.motivo());
  output::carica_codificatore_jpeg();
  DaDipingere d{std::move(disegno).valore(), *famiglia, {}};
  if (!output::pittura_su_ogni_filo()) d.dipinta = output::dipingi(d.disegno, d.famiglia, &stato.tele);
  return d;
}

}  // namespace

void Bou_intelaiata(const calc::ParametriFondazione& p, const output::DatiGenerali& dati, Stato& stato,
                    sistema::AllaFine fatto, std::function<void(const QString& avviso)> avviso_tardivo) {
  calc::EsitoTensioni tensioni = calc::calcola_tensioni(p);
  if (!tensioni) {
    if (fatto) fatto({QString::fromStdString(calc::messaggio(tensioni.errore)), {}});
    return;
  }
  sistema::Risultato<DaDipingere> diagramma = prepara_diagramma(tensioni.grid, p, stato);
  if (!diagramma) {
    if (fatto) fatto({diagramma.motivo(), {}});
    return;
  }
  // The job gets its own copies of what the user may change meanwhile.
  auto lavoro = [diagramma = std::move(diagramma).valore(), grid = std::move(tensioni.grid), dati, &stato,
                 avviso_tardivo = std::move(avviso_tardivo)]() -> sistema::Esito {
    const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(diagramma.immagine(stato.tele));
    if (!jpeg) return {jpeg.motivo(), {}};
    const Vetrina vetrina{stato.cartella, stato.visualizzatore, stato.consegna, avviso_tardivo};
    const sistema::Esito salvato = mostra_e_salva(*jpeg, vetrina);
    if (!salvato.ok()) return {salvato.errore, {}};
    const sistema::Esito report = output::stampa_risultati(grid, dati, stato.cartella);
    if (!report.ok())
      return {report.errore + QStringLiteral("\nIl diagramma «%1» è stato salvato.").arg(output::kNomeDiagramma),
              salvato.avviso};
    return {{}, salvato.avviso};
  };
  stato.scrivano.accoda(std::move(lavoro), std::move(fatto));
}

void prepara_il_primo_calcolo(Stato& stato) {
  const calc::ParametriFondazione prova{.C = 1, .B = 1, .D = 1, .d = 0, .qc = 1, .q1 = 1, .pa = 3, .hf = 0.2};
  const calc::EsitoTensioni tensioni = calc::calcola_tensioni(prova);
  if (!tensioni) return;
  // A failure is the real run's to tell. Painted where the real runs paint, so that the fonts' caches there are warm.
  sistema::Risultato<DaDipingere> diagramma = prepara_diagramma(tensioni.grid, prova, stato);
  if (!diagramma) return;
  stato.scrivano.accoda([diagramma = std::move(diagramma).valore(), &stato]() -> sistema::Esito {
    output::codifica_jpeg(diagramma.immagine(stato.tele));
    stato.visualizzatore.prepara();
    return {};
  });
}

QString avviso_non_mostrato(const QString& motivo, const QString& salvato_come) {
  QString testo = QStringLiteral("Il diagramma non è stato mostrato: %1.").arg(motivo);
  if (!salvato_come.isEmpty())
    testo += QStringLiteral("\nÈ stato comunque salvato come «%1»: lo si può aprire da lì.").arg(salvato_come);
  return testo;
}

namespace {

// The viewer may answer on the UI thread while this step is still saving on
// its own: an answer that comes first waits, and goes with the step's outcome,
// when it is known whether the picture was saved.
struct Risposta_del_visore {
  enum class Fase { Salvataggio, Salvato, NonSalvato };
  std::mutex mutex;
  Fase fase = Fase::Salvataggio;
  QString in_sospeso;

  // On the thread the answer comes to: true if the step has ended and `salvato` says how.
  bool concluso(const QString& motivo, bool& salvato) {
    const std::lock_guard<std::mutex> l(mutex);
    if (fase == Fase::Salvataggio) {
      in_sospeso = motivo;
      return false;
    }
    salvato = fase == Fase::Salvato;
    return true;
  }
  // On the step's thread, once the save has ended: the answer that came meanwhile, if any.
  QString concludi(bool salvato) {
    const std::lock_guard<std::mutex> l(mutex);
    fase = salvato ? Fase::Salvato : Fase::NonSalvato;
    return std::exchange(in_sospeso, {});
  }
};

}  // namespace

sistema::Esito mostra_e_salva(const QByteArray& jpeg, const Vetrina& vetrina) {
  sistema::Esito esito;
  auto risposta = std::make_shared<Risposta_del_visore>();
  const QString salvato_come = vetrina.cartella.mostrato(output::kNomeDiagramma);
  const sistema::Riuscita mostrato = vetrina.visualizzatore.mostra(
      jpeg, vetrina.consegna, [risposta, salvato_come, avvisa = vetrina.avviso_tardivo](const QString& m) {
        bool salvato = false;
        if (risposta->concluso(m, salvato) && avvisa)
          avvisa(avviso_non_mostrato(m, salvato ? salvato_come : QString()));
      });
  const QString& visto = mostrato.motivo();
  if (!mostrato) esito.avviso = avviso_non_mostrato(visto, salvato_come);
  const sistema::Risultato<sistema::Sostituito> salvato =
      sistema::sostituisci_file(vetrina.cartella, output::kNomeDiagramma, jpeg);
  const QString tardi = risposta->concludi(salvato.ok());
  if (!salvato) {
    const QString dove = QStringLiteral("impossibile salvare «%1»: %2").arg(salvato_come, salvato.motivo());
    esito.errore = QStringLiteral(
                       "Diagramma non salvato: %1.\nIl file di stampa non è stato aggiornato.\n"
                       "Verificare che la cartella sia scrivibile e che «%2» non sia aperto "
                       "in sola lettura o da un altro programma.")
                       .arg(dove, output::kNomeDiagramma);
    for (const QString& non_visto : {visto, tardi})
      if (!non_visto.isEmpty())
        esito.errore += QStringLiteral("\nInoltre il diagramma non è stato mostrato: %1.").arg(non_visto);
    esito.avviso.clear();
    return esito;
  }
  if (!salvato->non_confermato.isEmpty()) {
    esito.errore = QStringLiteral(
                       "Il diagramma «%1» è stato scritto, ma il sistema non ha confermato che sia sul disco (%2).\n"
                       "Il file di stampa non è stato aggiornato.")
                       .arg(salvato_come, salvato->non_confermato);
    return esito;
  }
  if (!tardi.isEmpty()) esito.avviso = avviso_non_mostrato(tardi, salvato_come);
  return esito;
}

}  // namespace forms
