// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What was written where, told to whoever shows it (the main window's status bar).

#include <QObject>
#include <QString>

namespace forms {

class Notifiche : public QObject {
  Q_OBJECT
 signals:
  void scritto(const QString& cosa);
};

}  // namespace forms
