// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/sostituzione_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "sistema/file_di_sistema.h"

namespace sistema {

namespace {

// Replaces a file by writing a temporary beside it and renaming that over the destination, so the
// old contents stay in place until the rename. `inizia` checks the destination and creates the
// temporary, `scrivi` adds bytes, and `concludi` syncs, closes and renames; an object destroyed
// before that removes its temporary. `sostituisci_file` and `copia_file` run this whole sequence.
// The fixed form of the temporaries' names lets `rimuovi_temporanei_orfani` find those a dead
// writer left.
QString temporaneo_per(const QString& destinazione) {
  static const char cifre[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString coda;
  // `bounded(36)` gives 0 to 35, the 26 letters and 10 digits, and never reaches the string's
  // closing zero. `e_un_temporaneo` accepts just these characters, so the two must change
  // together.
  for (int i = 0; i < kCifreTemporaneo; ++i) coda += QLatin1Char(cifre[QRandomGenerator::global()->bounded(36)]);
  return destinazione + kMarcaTemporaneo + coda + kFineTemporaneo;
}

}  // namespace

QString modello_temporaneo(const QString& nome) {
  return nome + kMarcaTemporaneo + QString(kCifreTemporaneo, QLatin1Char('X')) + kFineTemporaneo;
}

bool e_un_temporaneo(const QString& nome) {
  const qsizetype coda = kMarcaTemporaneo.size() + kCifreTemporaneo + kFineTemporaneo.size();
  // With `<=`, at least one character must precede the suffix: a name that is nothing but a suffix
  // belongs to no destination.
  if (nome.size() <= coda || !nome.endsWith(kFineTemporaneo)) return false;
  const QStringView marca = QStringView(nome).right(coda);
  if (!marca.startsWith(kMarcaTemporaneo)) return false;
  for (const QChar c : marca.mid(kMarcaTemporaneo.size(), kCifreTemporaneo))
    if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
      return false;
  return true;
}

// Success for a name that does not exist yet: there is nothing to protect, and the file will be
// created.
Riuscita scrivibile(const Cartella& cartella, const QString& nome) {
  const QFileInfo info(cartella.file(nome));
  if (!info.exists()) return {};
  if (info.isDir()) return fallito(QStringLiteral("esiste una cartella con questo nome"));
  // A FIFO would block the program when opened, a device would take the bytes.
  if (!info.isFile()) return fallito(QStringLiteral("al suo posto c'è un file speciale (dispositivo, FIFO o socket)"));
  const QFile::Permissions scrittura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  // The permission bits are looked at too, because a privileged user can write to a file that has
  // no write bit set; it still counts as read-only here.
  if (!info.isWritable() || !(info.permissions() & scrittura))
    return fallito(QStringLiteral("il file è in sola lettura"));
  return {};
}

Sostituzione::Sostituzione(QString destinazione, QString temporaneo, std::unique_ptr<FileNuovo> file)
    : destinazione_(std::move(destinazione)), temporaneo_(std::move(temporaneo)), file_(std::move(file)) {}

Risultato<std::unique_ptr<Sostituzione>> Sostituzione::inizia(const Cartella& cartella, const QString& nome) {
  // An atomic replace would rename over a read-only file without a word.
  if (Riuscita r = scrivibile(cartella, nome); !r) return fallito(r.motivo());

  QString destinazione = cartella.file(nome);
  const QFileInfo info(destinazione);
  // A link is followed, so that the rename replaces the file it points to and the link itself
  // survives. A dangling link has no canonical path, so its stated target is used and gets
  // created.
  if (info.isSymLink()) destinazione = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();

  // Named after the resolved destination, so the temporary is in the same folder as the real file
  // and the rename need not cross file systems.
  QString temporaneo = temporaneo_per(destinazione);
  Risultato<std::unique_ptr<FileNuovo>> creato = FileNuovo::crea(temporaneo);
  if (!creato) return fallito(creato.motivo());
  std::unique_ptr<FileNuovo> f = std::move(creato).valore();
  // From here on `s` owns the temporary, and any early return removes it. `destinazione` is
  // copied, not moved, because its permissions are read below.
  auto s = std::unique_ptr<Sostituzione>(new Sostituzione(destinazione, std::move(temporaneo), std::move(f)));
  // The new contents keep who may read and write the file.
  if (info.exists())
    if (const Riuscita r = s->file_->permessi_di(destinazione); !r)
      return s->fallita(QStringLiteral("i suoi permessi non si possono dare al nuovo contenuto (%1)").arg(r.motivo()));
  return s;
}

Sostituzione::~Sostituzione() {
  // Set by both `concludi` and `fallita`: the temporary has then been renamed or already dealt
  // with.
  if (concluso_) return;
  (void)file_->chiudi();
  QFile::remove(temporaneo_);
}

Riuscita Sostituzione::scrivi(const QByteArray& dati) {
  if (Riuscita r = file_->scrivi(dati); !r) return fallita(r.motivo());
  return {};
}

// The temporary removed, or said to be left.
Motivo Sostituzione::fallita(QString motivo) {
  // Set first, so the destructor does not close and remove a second time.
  concluso_ = true;
  (void)file_->chiudi();
  if (QFile::exists(temporaneo_) && !QFile::remove(temporaneo_))
    motivo += QStringLiteral("; è rimasto il file temporaneo «%1»").arg(QDir::toNativeSeparators(temporaneo_));
  return fallito(motivo);
}

Risultato<Sostituito> Sostituzione::concludi() {
  Riuscita r = file_->sincronizza();
  // Closed even when the sync failed, since the file must not stay open while `fallita` removes
  // it. If both fail, the sync's reason is the one reported.
  const Riuscita chiuso = file_->chiudi();
  if (r) r = chiuso;
  if (!r) return fallita(r.motivo());
  Risultato<Rinominato> rinominato = rinomina_sopra(temporaneo_, destinazione_);
  if (!rinominato) return fallita(rinominato.motivo());
  concluso_ = true;
  // The new contents are already in place after the rename, so `cartella_non_sincronizzata`
  // travels in a successful result and does not go through `fallita`.
  return Sostituito{rinominato->cartella_non_sincronizzata};
}

Risultato<Sostituito> sostituisci_file(const Cartella& cartella, const QString& nome, const QByteArray& dati) {
  Risultato<std::unique_ptr<Sostituzione>> s = Sostituzione::inizia(cartella, nome);
  if (!s) return fallito(s.motivo());
  if (Riuscita scritto = (*s)->scrivi(dati); !scritto) return fallito(scritto.motivo());
  return (*s)->concludi();
}

namespace {

// 1 MiB, the most that is read from a file at once.
constexpr qint64 kPezzo = qint64{1} << 20;

// `fa` with each piece of the file in turn, until it returns false.
template <typename F>
Riuscita per_pezzi(const QString& percorso, F fa) {
  for (qint64 da = 0;; da += kPezzo) {
    const Risultato<QByteArray> pezzo = leggi_parte(percorso, da, kPezzo);
    if (!pezzo) return fallito(QStringLiteral("non si riesce a leggerlo: %1").arg(pezzo.motivo()));
    // A piece shorter than kPezzo is the last. A file of exactly 2 MiB gives two full pieces, then
    // an empty read at offset 2097152 that ends the loop without calling `fa`. Stopping because
    // `fa` returned false is also a success: the caller must keep its own note of why.
    if (pezzo->isEmpty() || !fa(*pezzo) || pezzo->size() < kPezzo) return {};
  }
}

}  // namespace

// Three outcomes: a failure when the file cannot be replaced or read, an empty optional when it
// does not exist, otherwise whether the text is in it.
Risultato<std::optional<bool>> contiene(const Cartella& cartella, const QString& nome, QByteArrayView testo) {
  if (Riuscita r = scrivibile(cartella, nome); !r) return fallito(r.motivo());
  const QString percorso = cartella.file(nome);
  if (!QFileInfo::exists(percorso)) return std::optional<bool>();
  bool trovato = false;
  QByteArray coda;  // the end of the last piece, where the text may begin
  const Riuscita letto = per_pezzi(percorso, [&](const QByteArray& pezzo) {
    const QByteArray qui = coda + pezzo;
    trovato = qui.contains(testo);
    // One byte less than the text is enough to catch a match split between pieces. For "abcde" the
    // last 4 bytes are kept: if a piece ends in "abc" and the next starts with "de", the joined
    // bytes contain it.
    coda = qui.right(testo.size() - 1);
    return !trovato;
  });
  if (!letto) return fallito(letto.motivo());
  return std::optional<bool>(trovato);
}

Risultato<Sostituito> copia_file(const Cartella& cartella, const QString& da, const QString& a) {
  Risultato<std::unique_ptr<Sostituzione>> s = Sostituzione::inizia(cartella, a);
  if (!s) return fallito(s.motivo());
  Riuscita scritto;
  const Riuscita letto = per_pezzi(cartella.file(da), [&](const QByteArray& pezzo) {
    scritto = (*s)->scrivi(pezzo);
    return scritto.ok();
  });
  // A failed write stops the reading, but `per_pezzi` calls that a success, so both results are
  // checked. After a failed read the destructor of `s` drops the partial copy and the destination
  // is untouched.
  if (!letto) return fallito(letto.motivo());
  if (!scritto) return fallito(scritto.motivo());
  return (*s)->concludi();
}

void rimuovi_temporanei_orfani(const Cartella& cartella, const FileNostro& nostro) {
  // Made and locked in one moment: this much older and unlocked, its writer has died.
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-2);
  const qsizetype coda = kMarcaTemporaneo.size() + kCifreTemporaneo + kFineTemporaneo.size();
  // Every name, checked below for the whole form: a name filter would run Qt's regular expressions on this
  // worker thread, whose per-thread state mingw's runtime has been seen to free wrongly at the thread's end.
  const QStringList nomi = cartella.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
  // `chopped(coda)` gives back the destination's name, so `nostro` judges the file being replaced,
  // not the temporary. The form is checked first, which guarantees the name is longer than `coda`.
  for (const QString& n : nomi)
    if (e_un_temporaneo(n) && nostro(n.chopped(coda))) (void)rimuovi_se_abbandonato(cartella.file(n), limite);
}

QString scritto_non_confermato(const QString& scritto, const QString& motivo) {
  // Both texts go in a single `arg` call: with two chained calls, a "%1" inside `scritto` would be
  // filled with `motivo`.
  return QStringLiteral("%1, ma il sistema non ha confermato che sia sul disco (%2)").arg(scritto, motivo);
}

}  // namespace sistema
