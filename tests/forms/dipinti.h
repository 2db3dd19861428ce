// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the paint events of the widgets it filters. Each paint can be made
// slow, so that another thread that starts during it sees it not yet done.

#include <QEvent>
#include <QObject>

#include <atomic>
#include <chrono>
#include <thread>

class Dipinti : public QObject {
 public:
  explicit Dipinti(std::chrono::milliseconds lento = {}) : lento_(lento) {}
  std::atomic<int> n{0};
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      std::this_thread::sleep_for(lento_);
      ++n;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::chrono::milliseconds lento_;
};
