// SPDX-License-Identifier: GPL-3.0-or-later
#include "esecuzione/mostra_e_salva.h"

#include <memory>
#include <utility>

#include "output/jpeg.h"
#include "sistema/chiave.h"
#include "sistema/errori_sistema.h"
#include "sistema/sostituzione_file.h"

namespace esecuzione {

// Tells the user, in Italian, how showing and saving an encoded picture went. For a single run,
// mostra() gives the viewer a callback that shares a RispostaDelVisore with the returned Mostrato,
// and salva() then closes that shared state with the result of the save, so the two are called in
// that order on the same Mostrato. A series uses DiagrammaInSospeso instead, which splits the file
// replacement into inizia() and concludi() and asks no viewer.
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
  // Leaves Salvataggio in concludi(); from then on in_sospeso is no longer filled, so an answer
  // either travels with the step's outcome or is told by the viewer's callback, not both.
  enum class Fase { Salvataggio, Salvato, NonSalvato };
  sistema::Chiave mutex;
  Fase fase GUARDATO_DA(mutex) = Fase::Salvataggio;
  QString in_sospeso GUARDATO_DA(mutex);

  // On the thread the answer comes to: true if the step has ended and `salvato` says how.
  bool concluso(const QString& motivo, bool& salvato) {
    const sistema::Chiuso l(mutex);
    // Test and store happen under one lock, so an answer cannot be parked after concludi() has
    // already collected what was waiting. `salvato` is left untouched on this path.
    if (fase == Fase::Salvataggio) {
      in_sospeso = motivo;
      return false;
    }
    salvato = fase == Fase::Salvato;
    return true;
  }
  // On the saving thread, once the save has ended: the answer that came meanwhile, if any.
  QString concludi(bool salvato) {
    const sistema::Chiuso l(mutex);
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
    // The callback may run after mostra() and salva() have returned, so it owns all it uses: a
    // share of the answer's state and copies of the name and of avviso_tardivo, not the `vetrina`
    // pointer.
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

namespace {

// Where the report stands when the picture is saved: still to be written (a
// run, as the windows make it), or written already (the last step of a
// series). A failure says which.
enum class Report { DaScrivere, Scritto };

QString del_report(Report report) {
  return report == Report::DaScrivere
             ? QStringLiteral("Il file di stampa non è stato aggiornato.")
             : QStringLiteral("Il file di stampa è stato scritto; il diagramma è rimasto quello di prima.");
}

// Three parts, each on its own line: the cause, where the report stands, and the advice. The
// general advice about permissions is used only when consiglio_senza_spazio() has none for this
// reason.
QString non_salvato(const QString& salvato_come, const QString& motivo, Report report) {
  const QString dove = QStringLiteral("impossibile salvare «%1»: %2").arg(salvato_come, motivo);
  QString consiglio = sistema::consiglio_senza_spazio(motivo);
  if (consiglio.isEmpty())
    consiglio = QStringLiteral(
                    "Verificare che la cartella sia scrivibile e che «%1» non sia aperto "
                    "in sola lettura o da un altro programma.")
                    .arg(output::kNomeDiagramma);
  return QStringLiteral("Diagramma non salvato: %1.\n%2\n%3").arg(dove, del_report(report), consiglio);
}

// The picture has been written here, so the Scritto case has its own sentence: del_report() would
// say that the old picture is still in place.
QString non_confermato(const QString& salvato_come, const QString& motivo, Report report) {
  return sistema::scritto_non_confermato(QStringLiteral("Il diagramma «%1» è stato scritto").arg(salvato_come),
                                         motivo) +
         QStringLiteral(".\n") +
         (report == Report::DaScrivere ? del_report(report) : QStringLiteral("Il file di stampa è stato scritto."));
}

}  // namespace

sistema::Esito salva(const Mostrato& m, const sistema::Cartella& cartella) {
  constexpr Report report = Report::DaScrivere;
  sistema::Esito esito;
  const QString salvato_come = cartella.mostrato(output::kNomeDiagramma);
  // Worded as if the save will succeed; the failure branch below clears it.
  if (m.non_mostrato) esito.avviso = avviso_non_mostrato(m.visto, salvato_come);
  const sistema::Risultato<sistema::Sostituito> salvato =
      sistema::sostituisci_file(cartella, output::kNomeDiagramma, m.jpeg);
  // Comes before every return, so that however the save ended, later answers stop being parked and
  // go to avviso_tardivo. An unconfirmed write counts as saved here, since only `salvato.ok()` is
  // passed.
  const QString tardi = m.risposta->concludi(salvato.ok());
  if (!salvato) {
    esito.errore = non_salvato(salvato_come, salvato.motivo(), report);
    // With no saved file to point to, the viewer's reason joins the error, whether it came at once
    // (`visto`) or during the save (`tardi`).
    for (const QString& non_visto : {m.visto, tardi})
      if (!non_visto.isEmpty())
        esito.errore += QStringLiteral("\nInoltre il diagramma non è stato mostrato: %1.").arg(non_visto);
    esito.avviso.clear();
    return esito;
  }
  if (!salvato->non_confermato.isEmpty()) {
    esito.errore = non_confermato(salvato_come, salvato->non_confermato, report);
    return esito;
  }
  if (!tardi.isEmpty()) esito.avviso = avviso_non_mostrato(tardi, salvato_come);
  return esito;
}

DiagrammaInSospeso::DiagrammaInSospeso(std::unique_ptr<sistema::Sostituzione> file, QString salvato_come)
    : file_(std::move(file)), salvato_come_(std::move(salvato_come)) {}
DiagrammaInSospeso::~DiagrammaInSospeso() = default;

sistema::Risultato<std::unique_ptr<DiagrammaInSospeso>> DiagrammaInSospeso::inizia(const QByteArray& jpeg,
                                                                                   const sistema::Cartella& cartella) {
  const QString salvato_come = cartella.mostrato(output::kNomeDiagramma);
  sistema::Risultato<std::unique_ptr<sistema::Sostituzione>> s =
      sistema::Sostituzione::inizia(cartella, output::kNomeDiagramma);
  if (!s) return sistema::fallito(non_salvato(salvato_come, s.motivo(), Report::DaScrivere));
  if (const sistema::Riuscita scritto = (*s)->scrivi(jpeg); !scritto)
    return sistema::fallito(non_salvato(salvato_come, scritto.motivo(), Report::DaScrivere));
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<DiagrammaInSospeso>(new DiagrammaInSospeso(std::move(s).valore(), salvato_come));
}

sistema::Esito DiagrammaInSospeso::concludi() {
  const sistema::Risultato<sistema::Sostituito> salvato = file_->concludi();
  // Releases the replacement as soon as its outcome is known. concludi() can therefore be called
  // once only: file_ is null afterwards.
  file_.reset();
  if (!salvato) return {non_salvato(salvato_come_, salvato.motivo(), Report::Scritto), {}};
  if (!salvato->non_confermato.isEmpty())
    return {non_confermato(salvato_come_, salvato->non_confermato, Report::Scritto), {}};
  return {};
}

}  // namespace esecuzione
