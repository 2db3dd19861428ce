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

// Written, synced and closed, each step checked: the first failure is the reason.
Riuscita scrivi_tutto(FileNuovo& f, const QByteArray& dati) {
  Riuscita r = f.scrivi(dati);
  if (r) r = f.sincronizza();
  Riuscita chiuso = f.chiudi();
  return r ? chiuso : r;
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

Risultato<Sostituito> sostituisci_file(const Cartella& cartella, const QString& nome, const QByteArray& dati) {
  // An atomic replace would rename over a read-only file without a word.
  if (Riuscita r = scrivibile(cartella, nome); !r) return fallito(r.motivo());

  QString destinazione = cartella.file(nome);
  const QFileInfo info(destinazione);
  if (info.isSymLink()) destinazione = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();

  const QString temporaneo = temporaneo_per(destinazione);
  FileNuovo f(temporaneo);
  if (!f.creato()) return fallito(f.creato().motivo());
  if (info.exists()) f.permessi_di(destinazione);
  QString motivo;
  if (Riuscita scritto = scrivi_tutto(f, dati); !scritto) {
    motivo = scritto.motivo();
  } else {
    Risultato<Rinominato> rinominato = rinomina_sopra(temporaneo, destinazione);
    if (rinominato) return Sostituito{rinominato->cartella_non_sincronizzata};
    motivo = rinominato.motivo();
  }
  if (QFile::exists(temporaneo) && !QFile::remove(temporaneo))
    motivo += QStringLiteral("; è rimasto il file temporaneo «%1»").arg(QDir::toNativeSeparators(temporaneo));
  return fallito(motivo);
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
