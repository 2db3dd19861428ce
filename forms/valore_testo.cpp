// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/valore_testo.h"

#include <QLineEdit>

namespace forms {

// Keeps a holder and its fields equal; returning on an unchanged text stops the two connections
// made in lega from signalling each other forever.
void ValoreTesto::imposta(const QString& testo) {
  if (testo == valore_) return;
  valore_ = testo;
  emit cambiato(valore_);
}

void ValoreTesto::lega(QLineEdit* campo) {
  campo->setText(valore_);
  connect(campo, &QLineEdit::textChanged, this, &ValoreTesto::imposta);
  // With campo as context, the connection ends with the field, which the holder may outlive.
  connect(this, &ValoreTesto::cambiato, campo, [campo](const QString& testo) {
    if (campo->text() != testo) campo->setText(testo);
  });
}

}  // namespace forms
