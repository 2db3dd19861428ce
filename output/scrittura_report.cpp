// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/scrittura_report.h"

#include <QFileInfo>

#include <filesystem>
#include <optional>
#include <system_error>

#include "output/nome_file.h"
#include "output/report.h"
#include "sistema/aggiunta_file.h"
#include "sistema/blocco_file.h"
#include "sistema/errori_sistema.h"
#include "sistema/sostituzione_file.h"

namespace output {

using sistema::Cartella;
using sistema::Esito;

namespace {

QString errore_file(const QString& file, const QString& motivo) {
  QString consiglio = sistema::consiglio_senza_spazio(motivo);
  if (consiglio.isEmpty())
    consiglio = QStringLiteral(
        "Verificare che la cartella esista, sia scrivibile e che il file non sia "
        "aperto in sola lettura o da un altro programma.");
  return QStringLiteral("Impossibile scrivere il file di stampa «%1»: %2.\n%3").arg(file, motivo, consiglio);
}

// A folder in which no new file can be made: said first, with what to do.
QString cartella_che_rifiuta(const QString& file, const Cartella& cartella, const QString& motivo) {
  QString consiglio = sistema::consiglio_senza_spazio(motivo);
  if (consiglio.isEmpty())
    consiglio = QStringLiteral(
        "Rendere la cartella scrivibile, o avviare il programma da un'altra cartella di lavoro, e ripetere.");
  return QStringLiteral(
             "Impossibile scrivere il file di stampa «%1»: nella cartella «%2» non si possono creare file "
             "(%3).\n%4")
      .arg(file, cartella.mostrato(), motivo, consiglio);
}

// A report the results started (its header was never written, or it was
// removed since): a report to sign wants its title page.
QString senza_intestazione(const QString& file, const QString& nome) {
  return QStringLiteral(
             "Il file di stampa «%1» non c'era: è stato iniziato con questi risultati, senza l'intestazione con i dati "
             "generali.\nPer averla, confermare di nuovo i dati generali (Dati Generali → Inserimento Dati, «CONFERMA "
             "E STAMPA DATI») e ripetere il calcolo: i risultati scritti ora saranno conservati in %2.")
      .arg(file, nome + kSuffissoCopia);
}

// A write stopped by what is beside the report: the reason says what is there and what to do.
QString non_scritto(const QString& file, const QString& motivo) {
  return QStringLiteral("Il file di stampa «%1» non è stato scritto: %2.").arg(file, motivo);
}

// What a failed write left: the report as it was, or none at all; or, where
// even cutting back an addition failed, what the next write will do.
QString come_e_rimasto(const Cartella& cartella, const QString& nome, bool esisteva) {
  if (sistema::aggiunta_in_sospeso(cartella, nome))
    return QStringLiteral("\nLa parte aggiunta sarà tolta alla prossima scrittura del file di stampa.");
  return esisteva ? QStringLiteral("\nIl file di stampa è rimasto com'era.")
                  : QStringLiteral("\nIl file di stampa non è stato creato.");
}

// Written, but the system did not confirm it is on the disk.
QString non_confermato(const QString& file, const QString& motivo) {
  return sistema::scritto_non_confermato(QStringLiteral("Il file di stampa «%1» è stato scritto").arg(file), motivo) +
         QStringLiteral(": un'interruzione di corrente potrebbe riportarlo a com'era.");
}

// What is at `percorso` when it is neither nothing nor a plain file: "una cartella", ...; empty otherwise.
QString cosa_ce(const QString& percorso) {
  std::error_code e;
  const std::filesystem::file_status s = std::filesystem::symlink_status(percorso.toStdU16String(), e);
  if (e) return {};  // not there, or not to be looked at: the lock's own call says why
  switch (s.type()) {
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::not_found: return {};
    case std::filesystem::file_type::directory: return QStringLiteral("una cartella");
    case std::filesystem::file_type::symlink: return QStringLiteral("un collegamento");
    default: return QStringLiteral("un file speciale");
  }
}

}  // namespace

// The report's turn, held from before it is read until its write has ended,
// so that each copy of the program writes after what the other has written;
// an addition that another copy left unfinished is acted on first.
class Turno {
 public:
  // `ripristina`: an addition left unfinished is acted on once the turn is taken.
  static sistema::Risultato<std::unique_ptr<Turno>> prendi(const Cartella& cartella, const QString& nome,
                                                           std::chrono::milliseconds attesa,
                                                           const std::function<bool()>& smetti = {},
                                                           bool ripristina = true) {
    auto t = std::unique_ptr<Turno>(new Turno(cartella, nome));
    // A folder, a link or a special file where the lock goes: waiting would
    // never help, say what is there. One look (the lock file of another copy
    // comes and goes meanwhile, and is a plain file whenever it is there).
    if (const QString cosa = cosa_ce(t->blocco_.percorso()); !cosa.isEmpty())
      return sistema::fallito(errore_file(
          t->file, QStringLiteral("al posto del file «%1», che regola le scritture di più copie del programma, c'è %2; "
                                  "toglierlo e riprovare")
                       .arg(QFileInfo(t->blocco_.percorso()).fileName(), cosa)));
    const sistema::Risultato<bool> preso = t->blocco_.prendi(attesa, smetti);
    if (!preso) {
      const QFileInfo blocco(t->blocco_.percorso());
      if (!blocco.dir().exists())
        return sistema::fallito(errore_file(t->file, QStringLiteral("la cartella non esiste")));
      // The lock is the first file a write makes: not there, its refusal is the folder's.
      if (!blocco.exists()) return sistema::fallito(cartella_che_rifiuta(t->file, cartella, preso.motivo()));
      return sistema::fallito(errore_file(
          t->file,
          QStringLiteral("non si riesce ad aprire il file «%1» accanto, che regola le scritture di più copie del "
                         "programma (%2)")
              .arg(blocco.fileName(), preso.motivo())));
    }
    if (!*preso && smetti && smetti())
      return sistema::fallito(
          QStringLiteral("Interrotto mentre attendeva il file di stampa «%1», in uso da un'altra copia del programma: "
                         "non è stato scritto.")
              .arg(t->file));
    if (!*preso)
      return sistema::fallito(
          errore_file(t->file, QStringLiteral("è in uso da un'altra copia del programma; riprovare tra poco")));
    if (!ripristina) return t;
    if (const sistema::Riuscita r = t->ripristina(); !r) return sistema::fallito(non_scritto(t->file, r.motivo()));
    return t;
  }

  // An addition another copy left unfinished, acted on.
  sistema::Riuscita ripristina() const { return sistema::ripristina_aggiunta(cartella_, nome_, finisce_una_sezione); }

  const QString file;  // as the user knows it

 private:
  Turno(const Cartella& cartella, const QString& nome)
      : file(cartella.mostrato(nome)),
        cartella_(cartella),
        nome_(nome),
        blocco_(cartella.file(nome + kSuffissoTurno)) {}
  Cartella cartella_;
  QString nome_;
  sistema::Blocco blocco_;
};

namespace {

// What the header's rewrite found: whether the report was there, and where its results were kept.
struct Letto {
  bool esiste = false;
  QString conservato;  // where its results were kept, if it held any
};

// Keeps a report that holds results as ".bak" before it is started afresh.
sistema::Risultato<Letto> conserva_i_risultati(const Cartella& cartella, const QString& nome, const Turno& turno) {
  const sistema::Risultato<std::optional<bool>> risultati = sistema::contiene(cartella, nome, kFineRisultati);
  if (!risultati) return sistema::fallito(errore_file(turno.file, risultati.motivo()));
  Letto r;
  if (!risultati->has_value()) return r;
  r.esiste = true;
  if (!**risultati) return r;
  const QString copia = nome + kSuffissoCopia;
  // One copy is kept: the one before is replaced, and the user told so.
  const bool ne_sostituisce_una = QFileInfo::exists(cartella.file(copia));
  const sistema::Risultato<sistema::Sostituito> copiato = sistema::copia_file(cartella, nome, copia);
  if (!copiato)
    return sistema::fallito(
        QStringLiteral("Il file di stampa «%1» contiene già dei risultati e non è stato possibile conservarlo "
                       "come «%2» (%3): non è stato toccato.")
            .arg(turno.file, cartella.mostrato(copia), copiato.motivo()));
  r.conservato = ne_sostituisce_una ? QStringLiteral(
                                          "I risultati precedenti sono stati conservati in %1, al posto della copia "
                                          "più vecchia che c'era.")
                                          .arg(copia)
                                    : QStringLiteral("I risultati precedenti sono stati conservati in %1.").arg(copia);
  return r;
}

// The outcome of a whole-file write or of an addition, for the user.
Esito esito_di(const sistema::Risultato<sistema::Sostituito>& scritto, const Cartella& cartella, const QString& nome,
               const Turno& turno, bool esisteva) {
  if (!scritto) return {errore_file(turno.file, scritto.motivo()) + come_e_rimasto(cartella, nome, esisteva), {}};
  if (!scritto->non_confermato.isEmpty())
    return {non_confermato(turno.file, scritto->non_confermato), {}, QStringLiteral("File di stampa non confermato")};
  return {};
}

Esito riscrivi_intestazione(const DatiGenerali& dati, const Cartella& cartella) {
  const QString nome = nome_file_report(dati.nome);
  const sistema::Risultato<std::unique_ptr<Turno>> turno = Turno::prendi(cartella, nome, kAttesaDelTurno);
  if (!turno) return {turno.motivo(), {}};
  const sistema::Risultato<Letto> letto = conserva_i_risultati(cartella, nome, **turno);
  if (!letto) return {letto.motivo(), {}};
  Esito esito = esito_di(sistema::sostituisci_file(cartella, nome, kBom + sezione_intestazione(dati)), cartella, nome,
                         **turno, letto->esiste);
  if (esito.ok())
    esito.avviso = letto->conservato;
  else if (!letto->conservato.isEmpty())
    esito.errore += QStringLiteral("\n") + letto->conservato;  // the copy was made before the write failed
  return esito;
}

}  // namespace

Esito stampa_intestazione(const DatiGenerali& dati, const Cartella& cartella) {
  Esito esito = riscrivi_intestazione(dati, cartella);
  // A report that was there and stayed as it was is not "not created".
  if (!esito.ok() && esito.titolo.isEmpty() && QFileInfo(cartella.file(nome_file_report(dati.nome))).isFile())
    esito.titolo = QStringLiteral("File di stampa non aggiornato");
  return esito;
}

Esito stampa_risultati(const calc::StressGrid& grid, const DatiGenerali& dati, const Cartella& cartella) {
  const QString nome = nome_file_report(dati.nome);
  const sistema::Risultato<std::unique_ptr<Turno>> turno = Turno::prendi(cartella, nome, kAttesaDelTurno);
  if (!turno) return {turno.motivo(), {}};
  const QByteArray sezione = sezione_risultati(grid);
  // Added at its end, so a run costs the same however long the report is; a
  // report that is not there starts like any other, with the mark.
  if (!QFileInfo::exists(cartella.file(nome))) {
    Esito esito = esito_di(sistema::sostituisci_file(cartella, nome, kBom + sezione), cartella, nome, **turno, false);
    if (esito.ok()) esito = {{}, senza_intestazione((*turno)->file, nome), kTitoloSenzaIntestazione};
    return esito;
  }
  return esito_di(sistema::aggiungi_a_file(cartella, nome, sezione), cartella, nome, **turno, true);
}

Esito ripristina_report_interrotti(const Cartella& cartella) {
  QStringList detti;
  for (const QString& r : cartella.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System)) {
    if (!registro_del_programma(r)) continue;
    const QString nome = r.chopped(sistema::kSuffissoAggiunta.size());
    // A copy writing it now holds its turn: that record is its own, and it acts on it.
    const sistema::Risultato<std::unique_ptr<Turno>> turno =
        Turno::prendi(cartella, nome, std::chrono::milliseconds(0), {}, false);
    if (!turno) continue;
    if (const sistema::Riuscita fatto = (*turno)->ripristina(); !fatto)
      detti << QStringLiteral("Il file di stampa «%1»: %2.").arg((*turno)->file, fatto.motivo());
  }
  if (detti.isEmpty()) return {};
  return {{}, detti.join(QStringLiteral("\n\n")), QStringLiteral("Scrittura interrotta da controllare")};
}

struct Serie::Scrittura {
  Cartella cartella;
  QString nome;
  std::unique_ptr<Turno> turno;
  bool esisteva = false;
  QString conservato;
  std::unique_ptr<sistema::Sostituzione> da_capo;  // one of these two
  std::unique_ptr<sistema::Aggiunta> in_coda;
  QByteArray pezzo;

  sistema::Riuscita scrivi_pezzo() {
    sistema::Riuscita r = da_capo ? da_capo->scrivi(pezzo) : in_coda->scrivi(pezzo);
    pezzo.clear();
    if (r) return r;
    da_capo.reset();
    in_coda.reset();  // cut back now, so that the message can say what is left
    return sistema::fallito(errore_file(turno->file, r.motivo()) + come_e_rimasto(cartella, nome, esisteva));
  }
};

Serie::Serie(std::unique_ptr<Scrittura> s) : s_(std::move(s)) {}
Serie::~Serie() = default;

sistema::Risultato<std::unique_ptr<Serie>> Serie::inizia(const DatiGenerali& dati, const Cartella& cartella,
                                                         bool da_capo, std::chrono::milliseconds attesa,
                                                         const std::function<bool()>& smetti) {
  auto s = std::make_unique<Scrittura>(Scrittura{cartella, nome_file_report(dati.nome), {}, false, {}, {}, {}, {}});
  sistema::Risultato<std::unique_ptr<Turno>> turno = Turno::prendi(cartella, s->nome, attesa, smetti);
  if (!turno) return sistema::fallito(turno.motivo());
  s->turno = std::move(turno).valore();
  if (da_capo) {
    const sistema::Risultato<Letto> letto = conserva_i_risultati(cartella, s->nome, *s->turno);
    if (!letto) return sistema::fallito(letto.motivo());
    s->esisteva = letto->esiste;
    s->conservato = letto->conservato;
    sistema::Risultato<std::unique_ptr<sistema::Sostituzione>> nuovo = sistema::Sostituzione::inizia(cartella, s->nome);
    if (!nuovo)
      return sistema::fallito(errore_file(s->turno->file, nuovo.motivo()) +
                              come_e_rimasto(cartella, s->nome, s->esisteva));
    s->da_capo = std::move(nuovo).valore();
    s->pezzo = kBom + sezione_intestazione(dati);
  } else {
    if (!QFileInfo::exists(cartella.file(s->nome)))
      return sistema::fallito(errore_file(s->turno->file, QStringLiteral("il file non esiste")) +
                              QStringLiteral("\nNon è stato creato: i risultati vanno aggiunti a un file di stampa "
                                             "con la sua intestazione."));
    s->esisteva = true;
    sistema::Risultato<std::unique_ptr<sistema::Aggiunta>> coda = sistema::Aggiunta::inizia(cartella, s->nome);
    if (!coda)
      return sistema::fallito(errore_file(s->turno->file, coda.motivo()) + come_e_rimasto(cartella, s->nome, true));
    s->in_coda = std::move(coda).valore();
  }
  return std::unique_ptr<Serie>(new Serie(std::move(s)));
}

sistema::Riuscita Serie::aggiungi(const QByteArray& sezione) {
  if (!s_->da_capo && !s_->in_coda) return sistema::fallito(QStringLiteral("scrittura già interrotta"));
  constexpr qsizetype kPezzo = qsizetype{1} << 20;
  s_->pezzo += sezione;
  if (s_->pezzo.size() < kPezzo) return {};
  return s_->scrivi_pezzo();
}

Esito Serie::concludi() {
  if (!s_->da_capo && !s_->in_coda) return {QStringLiteral("scrittura già interrotta"), {}};
  if (!s_->pezzo.isEmpty())
    if (const sistema::Riuscita r = s_->scrivi_pezzo(); !r) return {r.motivo(), {}};
  const sistema::Risultato<sistema::Sostituito> scritto =
      s_->da_capo ? s_->da_capo->concludi() : s_->in_coda->concludi();
  s_->da_capo.reset();
  s_->in_coda.reset();
  Esito esito = esito_di(scritto, s_->cartella, s_->nome, *s_->turno, s_->esisteva);
  if (esito.ok()) esito.avviso = s_->conservato;
  return esito;
}

}  // namespace output
