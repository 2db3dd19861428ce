// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/messaggi.h"

#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>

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

// For `per` after it is shown, the message takes the keyboard back, in front,
// whenever the program loses it: to a viewer this run handed its picture to,
// which opens over the message a moment later; on X11 the program is told
// as the viewer takes the keyboard. Afterwards the user's moves are the user's.
class DavantiAlVisore : public QObject {
 public:
  DavantiAlVisore(QMessageBox* box, std::chrono::milliseconds per) : QObject(box), box_(box) {
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      if (s != Qt::ApplicationActive) riprendi();
    });
    auto* fine = new QTimer(this);
    fine->setSingleShot(true);
    connect(fine, &QTimer::timeout, this, &QObject::deleteLater);
    fine->start(per);
  }

 private:
  void riprendi() {
    box_->raise();
    box_->activateWindow();
  }
  QMessageBox* box_;
};

QMessageBox* messaggio(QWidget* finestra, const QString& titolo, const QString& testo) {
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
  return box;
}

}  // namespace

QString testo_del_messaggio(const QMessageBox* messaggio) {
  return senza_giunzioni(messaggio->text());
}

void mostra_errore(QWidget* finestra, const QString& titolo, const QString& testo) {
  messaggio(finestra, titolo, testo);
}

void mostra_errore_davanti_al_visore(QWidget* finestra, const QString& titolo, const QString& testo,
                                     std::chrono::milliseconds per) {
  new DavantiAlVisore(messaggio(finestra, titolo, testo), per);
}

void riporta_in_vista_il_messaggio() {
  QWidget* messaggio = QApplication::activeModalWidget();
  if (!messaggio) return;
  // The window manager raises the window it belongs to along with it (a transient's owner).
  messaggio->raise();
  messaggio->activateWindow();
}

}  // namespace forms
