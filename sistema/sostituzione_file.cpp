#include "sistema/sostituzione_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "sistema/file_di_sistema.h"

namespace sistema {

namespace {

QString temporaneo_per(const QString& destinazione) {
  static const char cifre[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  QString coda;
  for (int i = 0; i < kCifreTemporaneo; ++i) coda += QLatin1Char(cifre[QRandomGenerator::global()->bounded(36)]);
  return destinazione + kMarcaTemporaneo + coda;
}

}  // namespace

QString modello_temporaneo(const QString& nome) {
  return nome + kMarcaTemporaneo + QString(kCifreTemporaneo, QLatin1Char('X'));
}

Riuscita scrivibile(const Cartella& cartella, const QString& nome) {
  const QFileInfo info(cartella.file(nome));
  if (!info.exists()) return {};
  if (info.isDir()) return fallito(QStringLiteral("esiste una cartella con questo nome"));
  // A FIFO would block the program when opened, a device would take the bytes.
  if (!info.isFile()) return fallito(QStringLiteral("al suo posto c'è un file speciale (dispositivo, FIFO o socket)"));
  const QFile::Permissions scrittura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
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
  if (info.isSymLink()) destinazione = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();

  QString temporaneo = temporaneo_per(destinazione);
  auto f = std::make_unique<FileNuovo>(temporaneo);
  if (!f->creato()) return fallito(f->creato().motivo());
  if (info.exists()) f->permessi_di(destinazione);
  return std::unique_ptr<Sostituzione>(new Sostituzione(destinazione, std::move(temporaneo), std::move(f)));
}

Sostituzione::~Sostituzione() {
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
  concluso_ = true;
  (void)file_->chiudi();
  if (QFile::exists(temporaneo_) && !QFile::remove(temporaneo_))
    motivo += QStringLiteral("; è rimasto il file temporaneo «%1»").arg(QDir::toNativeSeparators(temporaneo_));
  return fallito(motivo);
}

Risultato<Sostituito> Sostituzione::concludi() {
  Riuscita r = file_->sincronizza();
  const Riuscita chiuso = file_->chiudi();
  if (r) r = chiuso;
  if (!r) return fallita(r.motivo());
  Risultato<Rinominato> rinominato = rinomina_sopra(temporaneo_, destinazione_);
  if (!rinominato) return fallita(rinominato.motivo());
  concluso_ = true;
  return Sostituito{rinominato->cartella_non_sincronizzata};
}

Risultato<Sostituito> sostituisci_file(const Cartella& cartella, const QString& nome, const QByteArray& dati) {
  Risultato<std::unique_ptr<Sostituzione>> s = Sostituzione::inizia(cartella, nome);
  if (!s) return fallito(s.motivo());
  if (Riuscita scritto = (*s)->scrivi(dati); !scritto) return fallito(scritto.motivo());
  return (*s)->concludi();
}

Risultato<std::optional<QByteArray>> leggi_tutto(const Cartella& cartella, const QString& nome) {
  if (Riuscita r = scrivibile(cartella, nome); !r) return fallito(r.motivo());
  const QString percorso = cartella.file(nome);
  if (!QFileInfo::exists(percorso)) return std::optional<QByteArray>();
  Risultato<QByteArray> letto = leggi_file(percorso);
  if (!letto) return fallito(QStringLiteral("non si riesce a leggerlo: %1").arg(letto.motivo()));
  return std::optional<QByteArray>(std::move(letto).valore());
}

void rimuovi_temporanei_orfani(const Cartella& cartella) {
  // Another instance's write lasts milliseconds: older ones were cut short.
  const QDateTime limite = QDateTime::currentDateTimeUtc().addSecs(-60);
  const QStringList nomi =
      cartella.dir().entryList({QStringLiteral("*") + kMarcaTemporaneo + QString(kCifreTemporaneo, QLatin1Char('?'))},
                               QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& n : nomi) {
    const QFileInfo info(cartella.file(n));
    if (info.lastModified().toUTC() < limite) QFile::remove(info.absoluteFilePath());
  }
}

}  // namespace sistema
