// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows pictures in the desktop's image viewer from a folder of the program's
// own: a viewer still open keeps its own copy while the program writes the
// next. A viewer opens its file some time after it was asked (xdg-open alone
// takes tens of milliseconds, a cold viewer seconds), so no copy is removed
// before it is kVitaCopia old, unless the copies of the session take more
// than kSpazioCopie (a key held down on the button): not when the program
// ends (its folder stays), only by a later run or start-up. The folder is
// known as the program's by its whole name, a mark written in it first, and
// the lock its living instance holds; only the program's own files in it are
// ever removed.

#include <chrono>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

#include "sistema/blocco_file.h"
#include "sistema/consegna.h"
#include "sistema/risultato.h"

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

  // A copy goes once it is this old, as new ones come, or, oldest first,
  // once the copies take more than kSpazioCopie in all: at the fastest clicks
  // (46 a second) that still leaves each one six seconds for its viewer.
  static constexpr std::chrono::minutes kVitaCopia{10};
  static constexpr qint64 kSpazioCopie = qint64{16} << 20;
  QStringList copie() const { return copie_; }
  QString cartella() const;  // empty before the first picture

  // Removes the folders that ended or killed instances left in `temporanea`
  // once nothing has been written there for `eta`: of the whole form, with
  // the mark, not a link, their lock not held. A living instance's folder is
  // never touched, and a file in one that is not the program's keeps it.
  static void rimuovi_cartelle_orfane(const QDir& temporanea = QDir::temp(), std::chrono::seconds eta = kVitaCopia);

 private:
  QString temporanea_;
  std::unique_ptr<QTemporaryDir> cartella_;
  std::unique_ptr<Blocco> blocco_;  // held while the folder is ours
  QStringList copie_;
  QList<qint64> dimensioni_;  // of copie_, in order
  int numero_ = 0;
};

}  // namespace sistema
