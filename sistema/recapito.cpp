#include "sistema/recapito.h"

#include <deque>
#include <mutex>
#include <utility>

#include <QMetaObject>
#include <QObject>

namespace sistema {

struct Recapito::Condivisa {
  std::mutex mutex;
  std::deque<std::function<void()>> da_eseguire;  // guarded by mutex
  // The Recapito's thread's object that queued calls go to; guarded by mutex,
  // null once the Recapito is gone (Qt then drops the calls queued to it).
  QObject* destinatario = nullptr;
};

namespace {

void esegui_tutto(Recapito::Condivisa& c) {
  for (;;) {
    std::function<void()> f;
    {
      const std::lock_guard<std::mutex> l(c.mutex);
      if (c.da_eseguire.empty() || !c.destinatario) return;
      f = std::move(c.da_eseguire.front());
      c.da_eseguire.pop_front();
    }
    f();  // outside the lock: it may send again
  }
}

}  // namespace

void Recapito::Mittente::invia(std::function<void()> f) const {
  const std::lock_guard<std::mutex> l(c_->mutex);
  if (!c_->destinatario) return;
  const bool primo = c_->da_eseguire.empty();
  c_->da_eseguire.push_back(std::move(f));
  // One queued call runs every function waiting, so one is posted per batch.
  // Posted under the lock: the destinatario cannot go meanwhile.
  if (primo)
    QMetaObject::invokeMethod(
        c_->destinatario, [c = c_] { esegui_tutto(*c); }, Qt::QueuedConnection);
}

Recapito::Recapito() : c_(std::make_shared<Condivisa>()) {
  c_->destinatario = new QObject;
}

Recapito::~Recapito() {
  std::deque<std::function<void()>> lasciate;  // dropped outside the lock: their captures may send
  QObject* destinatario = nullptr;
  {
    const std::lock_guard<std::mutex> l(c_->mutex);
    destinatario = std::exchange(c_->destinatario, nullptr);
    lasciate.swap(c_->da_eseguire);
  }
  delete destinatario;
}

void Recapito::recapita_ora() const {
  esegui_tutto(*c_);
}

}  // namespace sistema
