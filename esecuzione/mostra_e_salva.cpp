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

// The viewer may answer on the UI thread while this step is still saving on
// its own: an answer that comes first waits, and goes with the step's outcome,
// when it is known whether the picture was saved.
struct RispostaDelVisore {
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
  // On the saving thread, once the save has ended: the answer that came meanwhile, if any.
  QString concludi(bool salvato) {
    const std::lock_guard<std::mutex> l(mutex);
    fase = salvato ? Fase::Salvato : Fase::NonSalvato;
    return std::exchange(in_sospeso, {});
  }
};

Mostrato mostra(QByteArray jpeg, const sistema::Cartella& cartella, const Vetrina* vetrina) {
  Mostrato m;
  m.jpeg = std::move(jpeg);
  auto risposta = std::make_shared<RispostaDelVisore>();
  m.risposta = risposta;
  if (vetrina) {
    const QString salvato_come = cartella.mostrato(output::kNomeDiagramma);
    const sistema::Riuscita mostrato = vetrina->visualizzatore.mostra(
        m.jpeg, vetrina->consegna, [risposta, salvato_come, avvisa = vetrina->avviso_tardivo](const QString& motivo) {
          bool salvato = false;
          if (risposta->concluso(motivo, salvato) && avvisa)
            avvisa(avviso_non_mostrato(motivo, salvato ? salvato_come : QString()));
        });
    m.visto = mostrato.motivo();
    m.non_mostrato = !mostrato;
  }
  return m;
}

sistema::Esito salva(const Mostrato& m, const sistema::Cartella& cartella) {
  sistema::Esito esito;
  const QString salvato_come = cartella.mostrato(output::kNomeDiagramma);
  if (m.non_mostrato) esito.avviso = avviso_non_mostrato(m.visto, salvato_come);
  const sistema::Risultato<sistema::Sostituito> salvato =
      sistema::sostituisci_file(cartella, output::kNomeDiagramma, m.jpeg);
  const QString tardi = m.risposta->concludi(salvato.ok());
  if (!salvato) {
    const QString dove = QStringLiteral("impossibile salvare «%1»: %2").arg(salvato_come, salvato.motivo());
    esito.errore = QStringLiteral(
                       "Diagramma non salvato: %1.\nIl file di stampa non è stato aggiornato.\n"
                       "Verificare che la cartella sia scrivibile e che «%2» non sia aperto "
                       "in sola lettura o da un altro programma.")
                       .arg(dove, output::kNomeDiagramma);
    for (const QString& non_visto : {m.visto, tardi})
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

sistema::Esito mostra_e_salva(const QByteArray& jpeg, const sistema::Cartella& cartella, const Vetrina* vetrina) {
  return salva(mostra(jpeg, cartella, vetrina), cartella);
}

}  // namespace esecuzione
