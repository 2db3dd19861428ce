#include "forms/messaggi.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>

namespace forms {

void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo) {
  auto* box = new QMessageBox(QMessageBox::Warning, titolo, testo, QMessageBox::Ok, finestra);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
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

void tieni_in_vista_i_messaggi() {
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* attiva) {
    const QWidget* messaggio = QApplication::activeModalWidget();
    if (!attiva || !messaggio || attiva == messaggio->windowHandle()) return;
    // After the window manager has done with the activation, not inside it.
    QMetaObject::invokeMethod(qApp, &riporta_in_vista_il_messaggio, Qt::QueuedConnection);
  });
}

}  // namespace forms
