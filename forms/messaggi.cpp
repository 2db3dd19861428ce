#include "forms/messaggi.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {

void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo) {
  auto* box = new QMessageBox(QMessageBox::Warning, titolo, testo, QMessageBox::Ok, finestra);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Application-modal: a data window is a window of its own (on Windows with
  // no transient parent at all), so a window-modal message would not block
  // the other windows there.
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
}

void riporta_in_vista_il_messaggio() {
  QWidget* messaggio = QApplication::activeModalWidget();
  if (!messaggio) return;
  if (QWidget* sotto = messaggio->parentWidget()) {
    sotto = sotto->window();
    if (sotto->isMinimized()) sotto->setWindowState(sotto->windowState() & ~Qt::WindowMinimized);
    sotto->raise();
  }
  messaggio->raise();
  messaggio->activateWindow();
}

}  // namespace forms
