/*
 * A single long-lived thread takes requests in order from a queue guarded by mutex_, and either
 * gives each a detached thread of its own or runs it in place, so a slow esegui() job delays those
 * behind it.
 */
#include "sistema/avviatore.h"

#include <utility>

namespace sistema {

Avviatore::Avviatore() : filo_(&Avviatore::lavora, this) {}

// Requests still queued are served before join() returns: fine_ ends the loop on an empty queue.
Avviatore::~Avviatore() {
  {
    const std::lock_guard<std::mutex> l(mutex_);
    fine_ = true;
  }
  segnale_.notify_all();
  filo_.join();
}

void Avviatore::avvia(std::function<void()> filo) {
  {
    const std::lock_guard<std::mutex> l(mutex_);
    da_avviare_.push_back({std::move(filo), true});
  }
  segnale_.notify_one();
}

void Avviatore::esegui(std::function<void()> lavoro) {
  {
    const std::lock_guard<std::mutex> l(mutex_);
    da_avviare_.push_back({std::move(lavoro), false});
  }
  segnale_.notify_one();
}

void Avviatore::lavora() {
  std::unique_lock<std::mutex> l(mutex_);
  for (;;) {
    segnale_.wait(l, [this] { return fine_ || !da_avviare_.empty(); });
    if (da_avviare_.empty()) return;  // the end, and nothing left to start
    Richiesta r = std::move(da_avviare_.front());
    da_avviare_.pop_front();
    // Released while the request runs, so that it can queue another without deadlock.
    l.unlock();
    if (r.filo_proprio)
      std::thread(std::move(r.f)).detach();
    else
      r.f();
    l.lock();
  }
}

}  // namespace sistema
