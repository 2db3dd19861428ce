#pragma once
// Shows pictures in the desktop's image viewer from a folder of the program's
// own: a viewer still open keeps its own copy while the program writes the
// next. A viewer opens its file some time after it was asked (xdg-open alone
// takes tens of milliseconds, a cold viewer seconds), so no copy is removed
// before it is kVitaCopia old: not by later runs, not when the program ends
// (its folder stays), only by a later run or start-up.

#include <chrono>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include "sistema/consegna.h"
#include "sistema/risultato.h"

class QLockFile;
class QTemporaryDir;

namespace sistema {

class Visualizzatore {
 public:
  // Its folder goes in `temporanea`, the system's temporary folder by default.
  explicit Visualizzatore(QString temporanea = QDir::tempPath());
  ~Visualizzatore();
  Visualizzatore(const Visualizzatore&) = delete;
  Visualizzatore& operator=(const Visualizzatore&) = delete;

  // Makes the program's folder, if not made yet.
  Riuscita prepara();

  // Writes the viewer's copy of the JPEG picture and asks the desktop to show
  // it; fails when the copy cannot be written. Then `non_mostrato` is called
  // later, with the reason, if the viewer refuses or does not answer in time.
  Riuscita mostra(const QByteArray& jpeg, Consegna& consegna, std::function<void(const QString&)> non_mostrato);

  // A copy goes once it is this old, as new ones come; disk use stays
  // bounded by the pictures of the last ten minutes.
  static constexpr std::chrono::minutes kVitaCopia{10};
  QStringList copie() const { return copie_; }
  QString cartella() const;  // empty before the first picture

  // Removes the folders that ended or killed instances left in `temporanea`
  // once nothing has been written there for `eta`; a living instance's
  // folder is never touched.
  static void rimuovi_cartelle_orfane(const QDir& temporanea = QDir::temp(), std::chrono::seconds eta = kVitaCopia);

 private:
  QString temporanea_;
  std::unique_ptr<QTemporaryDir> cartella_;
  std::unique_ptr<QLockFile> blocco_;  // held while the folder is ours
  QStringList copie_;
  int numero_ = 0;
};

}  // namespace sistema
