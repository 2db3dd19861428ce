#include "forms/messaggi.h"

#include <QMessageBox>

namespace forms {

void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo) {
  auto* box = new QMessageBox(QMessageBox::Warning, titolo, testo, QMessageBox::Ok, finestra);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace forms
