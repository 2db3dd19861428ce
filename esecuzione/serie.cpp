// SPDX-License-Identifier: GPL-3.0-or-later
#include "esecuzione/serie.h"

#include <chrono>
#include <memory>
#include <utility>

#include "esecuzione/calcolo.h"
#include "esecuzione/mostra_e_salva.h"
#include "esecuzione/notizie.h"
#include "output/jpeg.h"
#include "output/report.h"
#include "output/scrittura_report.h"

namespace esecuzione {

namespace {

// Another series on the same report holds its turn for as long as it writes: wait for it.
constexpr std::chrono::hours kAttesaDiUnAltraSerie{24};

// The picture of case `p`, written beside "intelaiata.jpg" until it is put in its place; or the reason for the user.
sistema::Risultato<std::unique_ptr<DiagrammaInSospeso>> diagramma_di(const calc::ParametriFondazione& p,
                                                                     const Luogo& luogo) {
  const sistema::Risultato<Preparato> caso = prepara(p, luogo.fonti, luogo.tele);
  if (!caso) return sistema::fallito(caso.motivo());
  const sistema::Risultato<QByteArray> jpeg = output::codifica_jpeg(caso->immagine(luogo.tele));
  if (!jpeg) return sistema::fallito(jpeg.motivo());
  return DiagrammaInSospeso::inizia(*jpeg, luogo.cartella);
}

}  // namespace

// The order keeps picture and report in agreement: the last case's picture is prepared, the
// sections are appended, the report is concluded, and only then does a picture take its place. A
// return before that destroys diagramma_finale unconcluded, which leaves the old picture.
FineDellaSerie esegui(const Serie& s, const Luogo& luogo, const AccantoAllaSerie& accanto) {
  using Come = FineDellaSerie::Come;
  const QString come_prima = QStringLiteral("\nIl diagramma «%1» è rimasto com'era.").arg(output::kNomeDiagramma);
  // Also guards the `casi - 1` below, which would wrap round for an unsigned zero.
  if (s.casi == 0)
    return {Come::NonScritta, 0, QStringLiteral("Nessun caso da scrivere: il file di stampa è rimasto com'era."), {}};

  sistema::Risultato<std::unique_ptr<DiagrammaInSospeso>> preparato = diagramma_di(s.parametri(s.casi - 1), luogo);
  if (!preparato) return {Come::NonScritta, 0, preparato.motivo(), {}};
  std::unique_ptr<DiagrammaInSospeso> diagramma_finale = std::move(preparato).valore();

  sistema::Risultato<std::unique_ptr<output::Serie>> iniziata =
      output::Serie::inizia(s.dati, luogo.cartella, !s.aggiungi, kAttesaDiUnAltraSerie, accanto.interrotta);
  // A stop asked during the wait for the report also comes back as a failure, so interrotta() is
  // asked again to tell the two apart.
  if (!iniziata && accanto.interrotta()) return {Come::Interrotta, 0, iniziata.motivo() + come_prima, {}};
  if (!iniziata) return {Come::NonScritta, 0, iniziata.motivo() + come_prima, {}};
  std::unique_ptr<output::Serie> report = std::move(iniziata).valore();

  std::size_t scritti = 0;
  {
    // Rows are composed only when aggiungi_righe is there to receive them.
    Composizione composti(s.casi, s.parametri, accanto.aggiungi_righe ? accanto.righe : Composizione::Righe());
    // After the loop `scritti` is the number of sections appended, since the break comes before
    // the increment: a stop seen at 4 of 10 leaves cases 0 to 3 in the report.
    for (; scritti < s.casi; ++scritti) {
      if (accanto.interrotta()) {
        accanto.alla_fermata();
        break;
      }
      const Composizione::Pezzo& pezzo = composti.pezzo(scritti);
      if (const sistema::Riuscita a = report->aggiungi(pezzo.sezione); !a)
        return {Come::NonScritta, scritti, a.motivo() + come_prima, {}};
      if (accanto.aggiungi_righe) accanto.aggiungi_righe(pezzo.righe);
      accanto.passo(scritti + 1);
    }
  }
  if (scritti == 0) {
    report.reset();  // nothing of the series: the report stays as it was
    return {Come::Interrotta,
            0,
            QStringLiteral("Interrotto prima del primo caso: il file di stampa è rimasto com'era.") + come_prima,
            {}};
  }
  const sistema::Esito concluso = report->concludi();
  report.reset();  // the lock goes back to other copies now
  if (!concluso.ok()) return {Come::NonScritta, scritti, concluso.errore + come_prima, {}};

  // Now the picture of the last case the report holds.
  sistema::Esito diagramma;
  if (scritti == s.casi) {
    diagramma = diagramma_finale->concludi();
  } else {
    // The prepared picture is of a case the report does not hold. It is dropped before another
    // replacement of the same file begins, for case `scritti - 1`; `scritti` is at least 1 here.
    diagramma_finale.reset();
    const sistema::Risultato<std::unique_ptr<DiagrammaInSospeso>> ultimo_scritto =
        diagramma_di(s.parametri(scritti - 1), luogo);
    diagramma = ultimo_scritto ? (*ultimo_scritto)->concludi() : sistema::Esito{ultimo_scritto.motivo(), {}};
  }
  // A picture that failed does not undo the series: the outcome stays Scritta and `errore` carries
  // the reason.
  FineDellaSerie fine{Come::Scritta, scritti, diagramma.errore, {}};
  const QString nome_report = output::nome_file_report(s.dati.nome);
  if (!s.aggiungi) fine.notizie << intestazione_scritta(nome_report, concluso.avviso);
  fine.notizie << risultati_aggiunti(nome_report, diagramma.ok());
  return fine;
}

}  // namespace esecuzione
