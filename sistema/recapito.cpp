// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/recapito.h"

#include <deque>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "sistema/chiave.h"

namespace sistema {

namespace {

// The Recapito's thread's object: an event posted to it runs what was sent.
class Destinatario : public QObject {
 public:
  static inline const QEvent::Type kEsegui = static_cast<QEvent::Type>(QEvent::registerEventType());
  explicit Destinatario(std::function<void()> esegui) : esegui_(std::move(esegui)) {}
  bool event(QEvent* e) override {
    if (e->type() != kEsegui) return QObject::event(e);
    esegui_();
    return true;
  }

 private:
  std::function<void()> esegui_;
};

}  // namespace

struct Recapito::Condivisa {
  Chiave mutex;
  std::deque<std::function<void()>> da_eseguire GUARDATO_DA(mutex);
  // The Recapito's thread's object that queued calls go to; null once the
  // Recapito is gone (Qt then drops the calls queued to it).
  QObject* destinatario GUARDATO_DA(mutex) = nullptr;
};

namespace {

void esegui_tutto(Recapito::Condivisa& c) {
  for (;;) {
    std::function<void()> f;
    {
      const Chiuso l(c.mutex);
      if (c.da_eseguire.empty() || !c.destinatario) return;
      f = std::move(c.da_eseguire.front());
      c.da_eseguire.pop_front();
    }
    f();  // outside the lock: it may send again
  }
}

}  // namespace

void Recapito::Mittente::invia(std::function<void()> f) const {
  const Chiuso l(c_->mutex);
  if (!c_->destinatario) return;
  const bool primo = c_->da_eseguire.empty();
  c_->da_eseguire.push_back(std::move(f));
  // One event runs every function waiting, so one is posted per batch.
  // Posted under the lock: the destinatario cannot go meanwhile (Qt drops the
  // events posted to an object when it is deleted).
  if (primo) QCoreApplication::postEvent(c_->destinatario, new QEvent(Destinatario::kEsegui));
}

Recapito::Recapito() : c_(std::make_shared<Condivisa>()) {
  // A plain pointer to the shared part: the destinatario goes before it does.
  const Chiuso l(c_->mutex);  // no other thread has it yet; said for the analysis
  c_->destinatario = new Destinatario([c = c_.get()] { esegui_tutto(*c); });
}

Recapito::~Recapito() {
  std::deque<std::function<void()>> lasciate;  // dropped outside the lock: their captures may send
  QObject* destinatario = nullptr;
  {
    const Chiuso l(c_->mutex);
    destinatario = std::exchange(c_->destinatario, nullptr);
    lasciate.swap(c_->da_eseguire);
  }
  delete destinatario;
}

void Recapito::recapita_ora() const {
  esegui_tutto(*c_);
}

}  // namespace sistema
