#pragma once
// Starts threads for any thread that asks, from a thread of its own made with
// the object: each thread started has the priority and the processors of the
// thread that made the Avviatore, not those of the one that asked. A thread
// inherits them from the one that creates it, and so does a program it starts.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sistema {

class Avviatore {
 public:
  Avviatore();
  ~Avviatore();  // what was asked is started first
  Avviatore(const Avviatore&) = delete;
  Avviatore& operator=(const Avviatore&) = delete;

  // Returns at once; `filo` runs on a new detached thread. Any thread.
  void avvia(std::function<void()> filo);

  // Returns at once; `lavoro`, which must not block, runs on the starter's
  // own thread, in order with what was asked before. Any thread.
  void esegui(std::function<void()> lavoro);

 private:
  void lavora();

  // Guarded by mutex_, shared by the threads that ask and the starter's.
  std::mutex mutex_;
  std::condition_variable segnale_;
  struct Richiesta {
    std::function<void()> f;
    bool filo_proprio;  // on a new thread, or on the starter's
  };
  std::deque<Richiesta> da_avviare_;
  bool fine_ = false;

  std::thread filo_;  // last: it starts once everything above is ready
};

}  // namespace sistema
