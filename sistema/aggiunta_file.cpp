#include "sistema/aggiunta_file.h"

#include <charconv>
#include <string_view>

#include <QFileInfo>
#include <QList>

#include "sistema/somma_di_controllo.h"

namespace sistema {

namespace {

constexpr std::string_view kIntestazione = "boussinesq aggiunta 1";

std::optional<qint64> numero(const QByteArray& riga, std::string_view chiave) {
  const std::string_view r(riga.constData(), static_cast<std::size_t>(riga.size()));
  if (!r.starts_with(chiave) || r.size() <= chiave.size() || r[chiave.size()] != ' ') return std::nullopt;
  qint64 n = 0;
  const char* inizio = r.data() + chiave.size() + 1;
  const auto [fine, errore] = std::from_chars(inizio, r.data() + r.size(), n);
  if (errore != std::errc() || fine != r.data() + r.size() || n < 0) return std::nullopt;
  return n;
}

QByteArray riga(std::string_view chiave, qint64 n) {
  return QByteArray(chiave.data(), static_cast<qsizetype>(chiave.size())) + ' ' + QByteArray::number(n) + '\n';
}

// The CRC-32 of the file's bytes from `da` to `a`, read in pieces; the reason
// where they cannot all be read.
Risultato<std::uint32_t> crc_del_tratto(const QString& file, qint64 da, qint64 a) {
  constexpr qint64 kPezzo = qint64{1} << 20;
  std::uint32_t crc = 0;
  for (qint64 p = da; p < a; p += kPezzo) {
    const qint64 quanti = std::min(kPezzo, a - p);
    const Risultato<QByteArray> letti = leggi_parte(file, p, quanti);
    if (!letti) return fallito(letti.motivo());
    if (letti->size() != quanti) return fallito(QStringLiteral("il file si è accorciato mentre lo si leggeva"));
    crc = crc32(*letti, crc);
  }
  return crc;
}

// The file back to `lunghezza` bytes. Once cut, every reader sees it so: a
// sync or close that fails then does not keep the record (which would have
// every later write fail on the same disk), it only leaves the cut unconfirmed.
Riuscita taglia(const QString& file, qint64 lunghezza) {
  Risultato<std::unique_ptr<FileInCoda>> f = FileInCoda::apri(file);
  if (!f) return fallito(f.motivo());
  if (Riuscita t = f.valore()->tronca(lunghezza); !t) return t;
  (void)f.valore()->sincronizza();
  (void)f.valore()->chiudi();
  return {};
}

Motivo non_ripristinato(const QString& motivo) {
  return fallito(QStringLiteral("un'aggiunta precedente interrotta non si riesce a togliere (%1)").arg(motivo));
}

}  // namespace

QByteArray RegistroAggiunta::testo() const {
  QByteArray t = QByteArray(kIntestazione.data(), static_cast<qsizetype>(kIntestazione.size())) + '\n';
  t += riga("prima", prima);
  if (prevista) {
    t += riga("dopo", prevista->dopo);
    t += riga("crc", prevista->crc);
  }
  return t;
}

std::optional<RegistroAggiunta> RegistroAggiunta::leggi(const QByteArray& testo) {
  const QList<QByteArray> righe = testo.split('\n');
  // The heading, "prima", optionally "dopo" and "crc", each ended by a line
  // end: a number is read only with the line end after it, so a record cut
  // short is refused or read with the length it was written with.
  if (righe.size() < 3 || righe.first() != QByteArrayView(kIntestazione)) return std::nullopt;
  RegistroAggiunta r;
  const std::optional<qint64> prima = numero(righe[1], "prima");
  if (!prima) return std::nullopt;
  r.prima = *prima;
  if (righe.size() == 3) return r;
  if (righe.size() != 5) return std::nullopt;
  const std::optional<qint64> dopo = numero(righe[2], "dopo");
  const std::optional<qint64> crc = numero(righe[3], "crc");
  if (!dopo || !crc || *dopo < r.prima || *crc > 0xFFFFFFFF) return std::nullopt;
  r.prevista = Prevista{*dopo, static_cast<std::uint32_t>(*crc)};
  return r;
}

bool aggiunta_in_sospeso(const Cartella& cartella, const QString& nome) {
  return QFileInfo::exists(cartella.file(nome + kSuffissoAggiunta));
}

Riuscita ripristina_aggiunta(const Cartella& cartella, const QString& nome) {
  const QString registro = cartella.file(nome + kSuffissoAggiunta);
  if (!QFileInfo::exists(registro)) return {};
  const Risultato<QByteArray> testo = leggi_file(registro);
  if (!testo) return non_ripristinato(testo.motivo());
  const QString file = cartella.file(nome);
  const std::optional<RegistroAggiunta> r = RegistroAggiunta::leggi(*testo);
  const QFileInfo info(file);
  // A record cut short was being written when it stopped: nothing had been added yet.
  if (r && info.exists()) {
    const qint64 lunghezza = info.size();
    bool intera = false;
    if (r->prevista && lunghezza >= r->prevista->dopo) {
      // A read that fails tells nothing of what is there: nothing is cut, and
      // the record stays for the next attempt.
      const Risultato<std::uint32_t> crc = crc_del_tratto(file, r->prima, r->prevista->dopo);
      if (!crc) return non_ripristinato(crc.motivo());
      intera = *crc == r->prevista->crc;
    }
    // Shorter than before the addition: changed since by someone else, and not ours to cut.
    if (!intera && lunghezza > r->prima) {
      if (Riuscita t = taglia(file, r->prima); !t) return non_ripristinato(t.motivo());
    }
  }
  if (Riuscita via = rimuovi_file(registro); !via) return non_ripristinato(via.motivo());
  // Gone for good, so that a power cut cannot bring back a record that would cut what follows.
  if (Riuscita s = sincronizza_cartella(QFileInfo(registro).absolutePath()); !s) return non_ripristinato(s.motivo());
  return {};
}

Aggiunta::Aggiunta(QString file, QString registro, std::unique_ptr<FileInCoda> coda, bool prevista)
    : file_(std::move(file)), registro_(std::move(registro)), coda_(std::move(coda)), prevista_(prevista) {}

Risultato<std::unique_ptr<Aggiunta>> Aggiunta::inizia(const Cartella& cartella, const QString& nome,
                                                      const QByteArray* prevista) {
  if (Riuscita r = scrivibile(cartella, nome); !r) return fallito(r.motivo());
  if (Riuscita r = ripristina_aggiunta(cartella, nome); !r) return fallito(r.motivo());
  const QString file = cartella.file(nome);
  Risultato<std::unique_ptr<FileInCoda>> aperta = FileInCoda::apri(file);
  if (!aperta) return fallito(aperta.motivo());
  std::unique_ptr<FileInCoda> coda = std::move(aperta).valore();
  RegistroAggiunta r{coda->lunghezza(), {}};
  if (prevista) r.prevista = RegistroAggiunta::Prevista{coda->lunghezza() + prevista->size(), crc32(*prevista)};
  const QString registro = cartella.file(nome + kSuffissoAggiunta);
  {
    Risultato<std::unique_ptr<FileNuovo>> f = FileNuovo::crea(registro);
    if (!f) return fallito(f.motivo());
    Riuscita scritto = f.valore()->scrivi(r.testo());
    if (scritto) scritto = f.valore()->sincronizza();
    const Riuscita chiuso = f.valore()->chiudi();
    if (scritto) scritto = chiuso;
    if (!scritto) {
      (void)rimuovi_file(registro);  // nothing was added: the record guards nothing
      return fallito(scritto.motivo());
    }
  }
  return std::unique_ptr<Aggiunta>(new Aggiunta(file, registro, std::move(coda), prevista != nullptr));
}

Aggiunta::~Aggiunta() {
  if (!concluso_) (void)annulla();
}

Riuscita Aggiunta::scrivi(const QByteArray& dati) {
  return coda_->scrivi(dati);
}

// Back to the length before the addition and the record removed; where that
// fails the record stays, and the next writer of the file cuts it back.
Riuscita Aggiunta::annulla() {
  concluso_ = true;
  (void)coda_->chiudi();  // it may be what failed: cut back through a handle of its own
  if (Riuscita r = taglia(file_, coda_->lunghezza()); !r) return r;
  if (Riuscita via = rimuovi_file(registro_); !via) return via;
  return sincronizza_cartella(QFileInfo(registro_).absolutePath());
}

Risultato<Sostituito> Aggiunta::concludi() {
  Riuscita r = coda_->sincronizza();
  if (r) r = coda_->chiudi();
  if (!r) {
    (void)annulla();
    return fallito(r.motivo());
  }
  Sostituito s;
  if (Riuscita via = rimuovi_file(registro_); !via) {
    // A record of the length before alone would have the next writer cut this addition: take it back now.
    if (!prevista_) {
      (void)annulla();
      return fallito(via.motivo());
    }
    // Harmless otherwise: the record names the whole addition, which is there.
    concluso_ = true;
    s.non_confermato = via.motivo();
    return s;
  }
  concluso_ = true;
  // A record of the length before alone would cut this addition if a power cut brought it back.
  if (!prevista_)
    if (Riuscita c = sincronizza_cartella(QFileInfo(registro_).absolutePath()); !c) s.non_confermato = c.motivo();
  return s;
}

Risultato<Sostituito> aggiungi_a_file(const Cartella& cartella, const QString& nome, const QByteArray& dati) {
  Risultato<std::unique_ptr<Aggiunta>> a = Aggiunta::inizia(cartella, nome, &dati);
  if (!a) return fallito(a.motivo());
  if (Riuscita scritto = (*a)->scrivi(dati); !scritto) return fallito(scritto.motivo());
  return (*a)->concludi();
}

}  // namespace sistema
