#pragma once
// Paints a composed diagram on a 600 x 600 RGB picture and encodes it as JPEG.

#include <memory>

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

// Pictures to paint on, kept from run to run. On Linux the desktop's opener is
// started by fork(), which write-protects every page of the program: painting
// afterwards on fresh or reused heap memory then takes a page fault for each
// 4 KB of the picture, about 1 ms a run. Kept memory that no child inherits
// does not. May be used from any thread.
class Tele {
 public:
  Tele();
  ~Tele();
  Tele(const Tele&) = delete;
  Tele& operator=(const Tele&) = delete;

  // A BB x HH RGB32 picture whose pixels are what an earlier use left. Its
  // memory comes back here when its last copy goes, whichever thread holds it;
  // the pictures outlive the Tele safely.
  QImage prendi();

  // Memory kept for later pictures once theirs have gone: a run being encoded
  // while the next is painted needs two.
  static constexpr int kTenute = 2;

  struct Riserva;  // the memory kept, shared with the pictures that will give theirs back

 private:
  std::shared_ptr<Riserva> riserva_;
};

// On a picture from `tele` if given, on new memory otherwise.
QImage dipingi(const Disegno& disegno, const QString& famiglia, Tele* tele = nullptr);

// The encoder's defaults, as a plain ".jpg" save would use them.
QByteArray codifica_jpeg(const QImage& immagine);

// Loads Qt's JPEG plugin, once per process. Call it on the UI thread before
// encoding on another: on Windows a plugin first loaded by a thread that is not
// Qt's own breaks the program's exit (seen under wine as a crash in Qt Core).
void carica_codificatore_jpeg();

}  // namespace output
