#pragma once
// Paints a composed diagram on a 600 x 600 RGB picture and encodes it as JPEG.

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "output/diagramma.h"

namespace output {

// Where "arial.ttf" is looked for, in order, and the installed families that
// may stand in for it (Liberation Sans has Arial's metrics).
struct FontiDiagramma {
  QStringList file;
  QStringList famiglie;
  // Font files already given to Qt, with the family each one brought: Qt
  // takes the same file again as a new font, each time.
  QHash<QString, QString> registrati;

  // The working folder, then the platform's font folders, then the system's Arial or its substitute.
  static FontiDiagramma predefinite(const QDir& cartella);
};

struct EsitoFont : Esito {
  QString famiglia;
};

// Needs a QGuiApplication. A font file is registered with the application once.
EsitoFont trova_font(FontiDiagramma& fonti);

QImage dipingi(const Disegno& disegno, const QString& famiglia);

// The encoder's defaults, as a plain ".jpg" save would use them.
QByteArray codifica_jpeg(const QImage& immagine);

// Loads Qt's JPEG plugin, once per process. Call it on the UI thread before
// encoding on another: on Windows a plugin first loaded by a thread that is not
// Qt's own breaks the program's exit (seen under wine as a crash in Qt Core).
void carica_codificatore_jpeg();

}  // namespace output
