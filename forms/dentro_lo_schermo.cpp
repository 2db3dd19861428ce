// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/dentro_lo_schermo.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace forms {

namespace {

// Waits, as an event filter on one window, until the frame's size shows, then brings window and
// frame inside the screen's available area. It does so once, then detaches and deletes itself; as
// the window's child, it goes with the window if no frame ever comes.
class DentroLoSchermo : public QObject {
 public:
  explicit DentroLoSchermo(QWidget* w) : QObject(w), w_(w) { w->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* e) override {
    // The frame comes with the window manager's reparenting, which Qt tells as a move.
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) && w_->isVisible() &&
        w_->frameGeometry() != w_->geometry()) {
      adatta();
      w_->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  void adatta() {
    const QScreen* schermo = w_->screen();
    if (!schermo) return;
    const QRect libero = schermo->availableGeometry();
    const QRect fuori = w_->frameGeometry();
    if (libero.contains(fuori)) return;
    const QSize cornice = fuori.size() - w_->size();
    // The frame counts too: 1300 wide with 16 of frame, on 1024 free, becomes 1008.
    const QSize dentro(qMin(w_->width(), libero.width() - cornice.width()),
                       qMin(w_->height(), libero.height() - cornice.height()));
    w_->resize(dentro);
    const QSize tutta = dentro + cornice;
    // QRect's right() is left + width - 1, hence the + 1; qMax keeps the upper bound from falling
    // below the lower.
    w_->move(qBound(libero.left(), fuori.left(), qMax(libero.left(), libero.right() + 1 - tutta.width())),
             qBound(libero.top(), fuori.top(), qMax(libero.top(), libero.bottom() + 1 - tutta.height())));
  }

  QWidget* w_;
};

}  // namespace

void tieni_dentro_lo_schermo(QWidget* w) {
  new DentroLoSchermo(w);
}

}  // namespace forms
