#include "esecuzione/mostra_e_salva.h"

#include <memory>
#include <mutex>
#include <utility>

#include "output/jpeg.h"
#include "sistema/sostituzione_file.h"

namespace esecuzione {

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

sistema::Esito mostra_e_salva(const QByteArray& jpeg, const sistema::Cartella& cartella, const Vetrina* vetrina) {
  sistema::Esito esito;
  auto risposta = std::make_shared<Risposta_del_visore>();
  const QString salvato_come = cartella.mostrato(output::kNomeDiagramma);
  QString visto;
  if (vetrina) {
    const sistema::Riuscita mostrato = vetrina->visualizzatore.mostra(
        jpeg, vetrina->consegna, [risposta, salvato_come, avvisa = vetrina->avviso_tardivo](const QString& m) {
          bool salvato = false;
          if (risposta->concluso(m, salvato) && avvisa)
            avvisa(avviso_non_mostrato(m, salvato ? salvato_come : QString()));
        });
    visto = mostrato.motivo();
    if (!mostrato) esito.avviso = avviso_non_mostrato(visto, salvato_come);
  }
  const sistema::Risultato<sistema::Sostituito> salvato =
      sistema::sostituisci_file(cartella, output::kNomeDiagramma, jpeg);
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

}  // namespace esecuzione
