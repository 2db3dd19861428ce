// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/primo_disegno.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

// Sees the window's first paint event go by, then queues the work: the paint
// and its flush to the screen finish before the queued call runs.
class PrimoDisegno : public QObject {
 public:
  PrimoDisegno(QWidget* finestra, std::function<void()> lavoro) : QObject(finestra), lavoro_(std::move(lavoro)) {
    finestra->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      o->removeEventFilter(this);
      auto* dopo = new QTimer(this);  // goes with this object, once it has run
      dopo->setSingleShot(true);
      connect(dopo, &QTimer::timeout, this, [this] {
        lavoro_();
        deleteLater();
      });
      dopo->start(0);
    }
    return false;
  }

 private:
  std::function<void()> lavoro_;
};

}  // namespace

void dopo_il_primo_disegno(QWidget* finestra, std::function<void()> lavoro) {
  new PrimoDisegno(finestra, std::move(lavoro));
}

}  // namespace app
