#include "output/scrittura.h"

#include <QSaveFile>

namespace output {

QString non_scrivibile(const QFileInfo& info) {
  if (!info.exists()) return {};
  if (info.isDir()) return QStringLiteral("esiste una cartella con questo nome");
  const QFile::Permissions scrittura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
  if (!info.isWritable() || !(info.permissions() & scrittura)) return QStringLiteral("il file è in sola lettura");
  return {};
}

QString sostituisci_file(const QFileInfo& info, const QByteArray& dati) {
  // An atomic replace would rename over a read-only file without a word.
  QString motivo = non_scrivibile(info);
  if (!motivo.isEmpty()) return motivo;
  QSaveFile f(info.absoluteFilePath());
  if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size() || !f.commit()) return f.errorString();
  return {};
}

}  // namespace output
