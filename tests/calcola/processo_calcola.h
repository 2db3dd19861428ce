// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line program run for real, as a separate process in a folder
// of the test's own, with no display of any kind in its environment.

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

struct Uscita {
  int stato = -1;
  QString errore;
  QByteArray uscita;  // the standard output
};

inline QProcessEnvironment ambiente_senza_schermo() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) env.remove(v);
  return env;
}

inline Uscita calcola(const QString& cartella, const QStringList& argomenti, const QByteArray& ingresso = {}) {
  QProcess p;
  p.setProcessEnvironment(ambiente_senza_schermo());
  p.setWorkingDirectory(cartella);
  p.start(QStringLiteral(CALCOLA), argomenti);
  if (!p.waitForStarted()) return {-2, p.errorString(), {}};
  if (!ingresso.isEmpty()) p.write(ingresso);
  p.closeWriteChannel();
  if (!p.waitForFinished(120000)) return {-3, "non è finito", {}};
  // The console's line ends on Windows are not part of what is said.
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError()).remove(QLatin1Char('\r')),
          p.readAllStandardOutput()};
}

inline QStringList contenuto(const QString& cartella) {
  return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
