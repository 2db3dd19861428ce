// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/fonti_diagramma.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

namespace output {

// Decides which font family the diagram is painted with: predefinite lists the candidate files and
// family names, and trova_font walks them in order, files first. What it learns is written back
// into the same FontiDiagramma, so callers should keep one object and pass it again, or files
// already registered would be registered anew.
FontiDiagramma FontiDiagramma::predefinite(const QDir& cartella) {
  FontiDiagramma f;
  const QString nome = QStringLiteral("arial.ttf");
  f.file << cartella.absoluteFilePath(nome);
  const QString windir = qEnvironmentVariable("WINDIR");
  if (!windir.isEmpty()) f.file << QDir(windir).absoluteFilePath(QStringLiteral("Fonts/") + nome);
  for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::FontsLocation))
    f.file << QDir(d).absoluteFilePath(nome);
  // The first occurrence stays, so the search order does not change.
  f.file.removeDuplicates();  // on Windows the fonts location is %WINDIR%\\Fonts itself
  f.famiglie << QStringLiteral("Arial") << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo");
  return f;
}

sistema::Risultato<QString> trova_font(FontiDiagramma& fonti) {
  for (const QString& file : fonti.file) {
    // A missing file is skipped without being recorded, so one copied in later is found by the
    // next call.
    if (!QFileInfo(file).isFile()) continue;
    const auto gia = fonti.registrati.constFind(file);
    if (gia != fonti.registrati.constEnd()) {
      if (!gia->isEmpty()) return *gia;
      continue;
    }
    const int id = QFontDatabase::addApplicationFont(file);
    const QStringList famiglie = QFontDatabase::applicationFontFamilies(id);
    const QString famiglia = id >= 0 && !famiglie.isEmpty() ? famiglie.first() : QString();
    fonti.registrati.insert(file, famiglia);  // an unreadable file is not tried again either
    if (!famiglia.isEmpty()) return famiglia;
  }
  // Read only after the files, so a font file added later still wins over the remembered family.
  if (!fonti.installata.isEmpty()) return fonti.installata;
  const QStringList installate = QFontDatabase::families();
  // The order of famiglie decides, not that of the installed list. A failed search is not
  // remembered, and the next call looks again.
  for (const QString& famiglia : fonti.famiglie)
    if (installate.contains(famiglia, Qt::CaseInsensitive)) return fonti.installata = famiglia;
  return sistema::fallito(QStringLiteral("Non si trova il carattere Arial per il diagramma: né il file «arial.ttf» "
                                         "(cercato in: %1) né un carattere installato tra: %2.\n"
                                         "Copiare «arial.ttf» nella cartella di lavoro e ripetere il calcolo.")
                              .arg(QDir::toNativeSeparators(fonti.file.join(QStringLiteral(", "))),
                                   fonti.famiglie.join(QStringLiteral(", "))));
}

}  // namespace output
