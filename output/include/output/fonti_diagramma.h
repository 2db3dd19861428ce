// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram's font: "arial.ttf" where the user has put one, or an installed
// family with Arial's metrics.

#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include "sistema/risultato.h"

namespace output {

// Where "arial.ttf" is looked for, in order, and the installed families that
// may stand in for it (Liberation Sans has Arial's metrics).
struct FontiDiagramma {
  QStringList file;
  QStringList famiglie;
  // Font files already given to Qt, with the family each one brought: Qt
  // takes the same file again as a new font, each time.
  QHash<QString, QString> registrati;
  // The installed family found, once looked up: Qt reads the installed fonts
  // once per session, and listing them costs a run a tenth of a millisecond.
  QString installata;

  // The working folder, then the platform's font folders, then the system's Arial or its substitute.
  static FontiDiagramma predefinite(const QDir& cartella);
};

// The family to paint with, or why there is none (for the user). Needs a
// QGuiApplication, on its thread; a font file is registered with it once.
sistema::Risultato<QString> trova_font(FontiDiagramma& fonti);

}  // namespace output
