// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/messaggi.h"

#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>

#include "forms/percorsi_interi.h"

namespace forms {

namespace {

constexpr qreal kRigaMessaggio = 500;

// What is copied from a message (Ctrl+C on Windows, a selection with the
// mouse) is its exact text: the marks that keep its paths whole go.
void copie_esatte() {
  static bool fatto = false;
  if (std::exchange(fatto, true)) return;
  QClipboard* appunti = QGuiApplication::clipboard();
  const auto pulisci = [appunti](QClipboard::Mode modo) {
    const bool nostro = modo == QClipboard::Clipboard ? appunti->ownsClipboard() : appunti->ownsSelection();
    if (!nostro) return;  // another program's: not read, not touched
    const QString testo = appunti->text(modo);
    if (const QString esatto = senza_giunzioni(testo); esatto != testo) appunti->setText(esatto, modo);
  };
  QObject::connect(appunti, &QClipboard::dataChanged, appunti, [pulisci] { pulisci(QClipboard::Clipboard); });
  QObject::connect(appunti, &QClipboard::selectionChanged, appunti, [pulisci] { pulisci(QClipboard::Selection); });
}

}  // namespace

QString testo_del_messaggio(const QMessageBox* messaggio) {
  return senza_giunzioni(messaggio->text());
}

void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo) {
  copie_esatte();
  auto* box = new QMessageBox(QMessageBox::Warning, titolo, QString(), QMessageBox::Ok, finestra);
  // A message's text is at least as wide as its longest unbreakable word, and
  // otherwise at most 500 pixels wide: a path that fits in that stays whole.
  box->setText(con_percorsi_interi(testo, QFontMetricsF(box->font()), kRigaMessaggio));
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Application-modal: it blocks every window of the program, whichever
  // window it stands over and however the windows are related.
  box->setWindowModality(Qt::ApplicationModal);
  box->show();
}

void riporta_in_vista_il_messaggio() {
  QWidget* messaggio = QApplication::activeModalWidget();
  if (!messaggio) return;
  // The window manager raises the window it belongs to along with it (a transient's owner).
  messaggio->raise();
  messaggio->activateWindow();
}

}  // namespace forms
