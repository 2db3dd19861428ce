// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/aggiunta_file.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <QFileInfo>
#include <QList>

#include "sistema/somma_di_controllo.h"

namespace sistema {

namespace {

// Version 1 bound a record to no file: such a record is not acted on.
constexpr std::string_view kIntestazione = "boussinesq aggiunta 2";

// Only as testo() writes it: digits, no sign, no leading zero.
std::optional<std::uint64_t> numero(std::string_view testo) {
  if (testo.size() > 1 && testo[0] == '0') return std::nullopt;
  std::uint64_t n = 0;
  const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), n);
  if (errore != std::errc() || fine != testo.data() + testo.size() || testo.empty()) return std::nullopt;
  return n;
}

// The value of line `riga` if it is `chiave`, a space and the value.
std::optional<std::string_view> valore(QByteArrayView riga, std::string_view chiave) {
  const std::string_view r(riga.data(), static_cast<std::size_t>(riga.size()));
  if (!r.starts_with(chiave) || r.size() <= chiave.size() || r[chiave.size()] != ' ') return std::nullopt;
  return r.substr(chiave.size() + 1);
}

std::optional<std::uint64_t> numero_di(QByteArrayView riga, std::string_view chiave) {
  const std::optional<std::string_view> v = valore(riga, chiave);
  if (!v) return std::nullopt;
  return numero(*v);
}

QByteArray riga(std::string_view chiave, const QByteArray& v) {
  return QByteArray(chiave.data(), static_cast<qsizetype>(chiave.size())) + ' ' + v + '\n';
}

QByteArray riga(std::string_view chiave, std::uint64_t n) {
  return riga(chiave, QByteArray::number(static_cast<qulonglong>(n)));
}

// The CRC-32 of the file's bytes from `da` to `a`, read in pieces; the reason
// where they cannot all be read.
Risultato<std::uint32_t> crc_del_tratto(FileInCoda& file, qint64 da, qint64 a) {
  constexpr qint64 kPezzo = qint64{1} << 20;
  std::uint32_t crc = 0;
  for (qint64 p = da; p < a; p += kPezzo) {
    const qint64 quanti = std::min(kPezzo, a - p);
    const Risultato<QByteArray> letti = file.leggi(p, quanti);
    if (!letti) return fallito(letti.motivo());
    if (letti->size() != quanti) return fallito(QStringLiteral("il file si è accorciato mentre lo si leggeva"));
    crc = crc32(*letti, crc);
  }
  return crc;
}

// The file back to `lunghezza` bytes, and that on the disk: only then may the
// record that would cut it again go.
Riuscita taglia(FileInCoda& f, qint64 lunghezza) {
  Riuscita r = f.tronca(lunghezza);
  if (r) r = f.sincronizza();
  const Riuscita chiuso = f.chiudi();
  if (r) r = chiuso;
  return r;
}

Riuscita taglia(const QString& file, qint64 lunghezza) {
  Risultato<std::unique_ptr<FileInCoda>> f = FileInCoda::apri(file);
  if (!f) return fallito(f.motivo());
  return taglia(**f, lunghezza);
}

// The record gone, and its removal on the disk: a power cut must not bring
// back a record that would cut what is added next.
Riuscita togli(const QString& registro) {
  if (Riuscita r = rimuovi_file(registro); !r) return r;
  if (Riuscita s = sincronizza_cartella(QFileInfo(registro).absolutePath()); !s)
    return fallito(
        QStringLiteral("è stato tolto, ma il sistema non ha confermato che la sua rimozione sia sul disco (%1)")
            .arg(s.motivo()));
  return {};
}

// Neither file is touched: what is there, and what the user can do.
Motivo lasciati(const Cartella& cartella, const QString& nome, const QString& che) {
  const QString registro = nome + kSuffissoAggiunta;
  return fallito(QStringLiteral("accanto c'è «%1», che %2: non è stato toccato nulla, né quello né il file. Aprire il "
                                "file e controllare che finisca con una sezione intera, poi spostare altrove o "
                                "eliminare «%3» e riprovare")
                     .arg(cartella.mostrato(registro), che, registro));
}

Motivo non_controllato(const Cartella& cartella, const QString& nome, const QString& motivo) {
  return fallito(QStringLiteral("non si riesce a controllare il file con l'aggiunta interrotta registrata in «%1» "
                                "(%2): non è stato tagliato nulla; riprovare")
                     .arg(cartella.mostrato(nome + kSuffissoAggiunta), motivo));
}

Motivo non_tolto(const Cartella& cartella, const QString& nome, const QString& motivo) {
  const QString registro = cartella.mostrato(nome + kSuffissoAggiunta);
  if (!aggiunta_in_sospeso(cartella, nome))
    return fallito(
        QStringLiteral("il file è tornato a sezioni intere, e il registro «%1» di un'aggiunta interrotta %2: "
                       "riprovare")
            .arg(registro, motivo));
  return fallito(QStringLiteral("il file è tornato a sezioni intere, ma il registro «%1» di un'aggiunta interrotta non "
                                "si riesce a togliere (%2): toglierlo e riprovare")
                     .arg(registro, motivo));
}

}  // namespace

QByteArray RegistroAggiunta::testo() const {
  QByteArray t = QByteArray(kIntestazione.data(), static_cast<qsizetype>(kIntestazione.size())) + '\n';
  t += riga("file", file.toUtf8().toPercentEncoding());
  t += riga("identita", QByteArray::number(static_cast<qulonglong>(identita.volume)) + ' ' +
                            QByteArray::number(static_cast<qulonglong>(identita.numero)));
  t += riga("prima", static_cast<std::uint64_t>(prima));
  t += riga("coda", crc_coda);
  if (prevista) {
    t += riga("dopo", static_cast<std::uint64_t>(prevista->dopo));
    t += riga("crc", prevista->crc);
  }
  return t + riga("fine", crc32(t));
}

std::optional<RegistroAggiunta> RegistroAggiunta::leggi(QByteArrayView testo) {
  // Every line ended by a line end, the last one the CRC of all before it.
  if (!testo.endsWith('\n')) return std::nullopt;
  const qsizetype ultima = testo.chopped(1).lastIndexOf('\n') + 1;
  const std::optional<std::uint64_t> fine = numero_di(testo.sliced(ultima).chopped(1), "fine");
  if (!fine || *fine != crc32(testo.first(ultima))) return std::nullopt;
  const QList<QByteArray> righe = testo.first(ultima).toByteArray().split('\n');
  // The heading, file, identita, prima, coda, then dopo and crc or nothing; and the empty piece after the last end.
  if ((righe.size() != 6 && righe.size() != 8) || righe[0] != QByteArrayView(kIntestazione)) return std::nullopt;
  RegistroAggiunta r;
  const std::optional<std::string_view> file = valore(righe[1], "file");
  const std::optional<std::string_view> identita = valore(righe[2], "identita");
  const std::optional<std::uint64_t> prima = numero_di(righe[3], "prima");
  const std::optional<std::uint64_t> coda = numero_di(righe[4], "coda");
  if (!file || !identita || !prima || !coda || *coda > 0xFFFFFFFF || *prima > std::uint64_t{INT64_MAX})
    return std::nullopt;
  const std::size_t spazio = identita->find(' ');
  if (spazio == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint64_t> volume = numero(identita->substr(0, spazio));
  const std::optional<std::uint64_t> n = numero(identita->substr(spazio + 1));
  if (!volume || !n) return std::nullopt;
  const QByteArray file_codificato(file->data(), qsizetype(file->size()));
  r.file = QString::fromUtf8(QByteArray::fromPercentEncoding(file_codificato));
  if (r.file.toUtf8().toPercentEncoding() != file_codificato) return std::nullopt;
  r.identita = {*volume, *n};
  r.prima = static_cast<qint64>(*prima);
  r.crc_coda = static_cast<std::uint32_t>(*coda);
  if (righe.size() == 8) {
    const std::optional<std::uint64_t> dopo = numero_di(righe[5], "dopo");
    const std::optional<std::uint64_t> crc = numero_di(righe[6], "crc");
    if (!dopo || !crc || *dopo > std::uint64_t{INT64_MAX} || static_cast<qint64>(*dopo) < r.prima || *crc > 0xFFFFFFFF)
      return std::nullopt;
    r.prevista = Prevista{static_cast<qint64>(*dopo), static_cast<std::uint32_t>(*crc)};
  }
  if (!righe.last().isEmpty()) return std::nullopt;
  return r;
}

bool RegistroAggiunta::incompleto(QByteArrayView testo) {
  const QByteArray inizio = QByteArray(kIntestazione.data(), static_cast<qsizetype>(kIntestazione.size())) + '\n';
  const bool della_forma = testo.size() <= inizio.size() ? inizio.startsWith(testo) : testo.startsWith(inizio);
  return della_forma && !leggi(testo);
}

bool aggiunta_in_sospeso(const Cartella& cartella, const QString& nome) {
  const QFileInfo registro(cartella.file(nome + kSuffissoAggiunta));
  return registro.exists() || registro.isSymLink();
}

Riuscita ripristina_aggiunta(const Cartella& cartella, const QString& nome, const Confine& confine) {
  const QString registro = cartella.file(nome + kSuffissoAggiunta);
  const Risultato<std::optional<QByteArray>> letto = leggi_file_piccolo(registro, kRegistroMassimo);
  if (!letto) return lasciati(cartella, nome, letto.motivo());
  if (!letto->has_value()) return {};
  // Cut short while it was written: nothing had been added yet.
  if (RegistroAggiunta::incompleto(**letto)) {
    if (Riuscita via = togli(registro); !via) return non_tolto(cartella, nome, via.motivo());
    return {};
  }
  const std::optional<RegistroAggiunta> r = RegistroAggiunta::leggi(**letto);
  if (!r) return lasciati(cartella, nome, QStringLiteral("non è un registro di questo programma"));
  if (r->file != nome)
    return lasciati(cartella, nome,
                    QStringLiteral("è il registro di un'aggiunta a «%1», non a questo file").arg(r->file));
  const QString file = cartella.file(nome);
  // The file gone since: the record guards nothing.
  if (!QFileInfo::exists(file)) {
    if (Riuscita via = togli(registro); !via) return non_tolto(cartella, nome, via.motivo());
    return {};
  }
  Risultato<std::unique_ptr<FileInCoda>> aperto = FileInCoda::apri(file);
  if (!aperto) return non_controllato(cartella, nome, aperto.motivo());
  FileInCoda& f = **aperto;
  if (f.identita() != r->identita)
    return lasciati(cartella, nome,
                    QStringLiteral("è il registro di un'aggiunta a un altro file con lo stesso nome (questo è stato "
                                   "sostituito, copiato o ripreso da una copia dopo l'interruzione)"));
  const qint64 lunghezza = f.lunghezza();
  if (lunghezza < r->prima)
    return lasciati(cartella, nome,
                    QStringLiteral("è il registro di un'aggiunta interrotta, ma il file ora è più corto di quanto era "
                                   "prima di essa"));
  const qint64 da = std::max<qint64>(0, r->prima - kCodaControllata);
  const Risultato<QByteArray> coda = f.leggi(da, r->prima - da);
  // A read that fails tells nothing of what is there: nothing is cut, and the record stays for the next attempt.
  if (!coda) return non_controllato(cartella, nome, coda.motivo());
  if (coda->size() != r->prima - da || crc32(*coda) != r->crc_coda)
    return lasciati(cartella, nome,
                    QStringLiteral("è il registro di un'aggiunta interrotta, ma il file è cambiato prima del punto "
                                   "dove essa cominciava"));
  if (!confine(*coda))
    return lasciati(cartella, nome,
                    QStringLiteral("è il registro di un'aggiunta interrotta che non comincia alla fine di una "
                                   "sezione intera"));
  bool intera = false;
  if (r->prevista && lunghezza >= r->prevista->dopo) {
    const Risultato<std::uint32_t> crc = crc_del_tratto(f, r->prima, r->prevista->dopo);
    if (!crc) return non_controllato(cartella, nome, crc.motivo());
    intera = *crc == r->prevista->crc;
  }
  if (!intera && lunghezza > r->prima)
    if (Riuscita t = taglia(f, r->prima); !t)
      return fallito(QStringLiteral("non si riesce a togliere la parte aggiunta da una scrittura interrotta (%1): il "
                                    "registro «%2» resta, e la prossima scrittura riproverà")
                         .arg(t.motivo(), cartella.mostrato(nome + kSuffissoAggiunta)));
  if (Riuscita via = togli(registro); !via) return non_tolto(cartella, nome, via.motivo());
  return {};
}

Aggiunta::Aggiunta(QString file, QString registro, std::unique_ptr<FileInCoda> coda, bool prevista)
    : file_(std::move(file)), registro_(std::move(registro)), coda_(std::move(coda)), prevista_(prevista) {}

Risultato<std::unique_ptr<Aggiunta>> Aggiunta::inizia(const Cartella& cartella, const QString& nome,
                                                      const QByteArray* prevista) {
  if (Riuscita r = scrivibile(cartella, nome); !r) return fallito(r.motivo());
  const QString registro = cartella.file(nome + kSuffissoAggiunta);
  if (aggiunta_in_sospeso(cartella, nome))
    return fallito(QStringLiteral("accanto c'è già «%1», di una scrittura precedente")
                       .arg(cartella.mostrato(nome + kSuffissoAggiunta)));
  const QString file = cartella.file(nome);
  Risultato<std::unique_ptr<FileInCoda>> aperta = FileInCoda::apri(file);
  if (!aperta) return fallito(aperta.motivo());
  std::unique_ptr<FileInCoda> coda = std::move(aperta).valore();
  RegistroAggiunta r{nome, coda->identita(), coda->lunghezza(), 0, {}};
  const qint64 da = std::max<qint64>(0, r.prima - kCodaControllata);
  const Risultato<QByteArray> finale = coda->leggi(da, r.prima - da);
  if (!finale) return fallito(finale.motivo());
  r.crc_coda = crc32(*finale);
  if (prevista) r.prevista = RegistroAggiunta::Prevista{r.prima + prevista->size(), crc32(*prevista)};
  {
    Risultato<std::unique_ptr<FileNuovo>> f = FileNuovo::crea(registro);
    if (!f)
      return fallito(QStringLiteral("non si riesce a creare accanto ad esso «%1» (%2)")
                         .arg(cartella.mostrato(nome + kSuffissoAggiunta), f.motivo()));
    Riuscita scritto = f.valore()->scrivi(r.testo());
    if (scritto) scritto = f.valore()->sincronizza();
    const Riuscita chiuso = f.valore()->chiudi();
    if (scritto) scritto = chiuso;
    // The record's name on the disk too, before any byte is added: a power cut must not leave bytes without it.
    if (scritto) scritto = sincronizza_cartella(QFileInfo(registro).absolutePath());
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
  return togli(registro_);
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
