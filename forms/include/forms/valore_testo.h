// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace forms {

// A text value holder bound two-way to entry fields. It outlives the window
// whose field it serves, so a confirm reads what the field held when it closed.
class ValoreTesto : public QObject {
  Q_OBJECT
 public:
  explicit ValoreTesto(QString iniziale = {}) : valore_(std::move(iniziale)) {}

  const QString& valore() const { return valore_; }
  void imposta(const QString& testo);

  // Typing changes the holder; setting the holder changes the field.
  void lega(QLineEdit* campo);

 signals:
  void cambiato(const QString& testo);

 private:
  QString valore_;
};

}  // namespace forms
