// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The way back from the program's worker threads (the writer, the hand-offs
// to the desktop) to the thread that owns their work: functions sent from
// any thread run on the thread that made the Recapito, through its event
// loop, in the order sent. Once the Recapito is gone, what it has not run is
// dropped and later sends do nothing, so a thread that outlives its owner
// cannot reach into it.

#include <functional>
#include <memory>

namespace sistema {

class Recapito {
 public:
  struct Condivisa;

  // What a worker thread keeps to send with; it may outlive the Recapito.
  class Mittente {
   public:
    // From any thread: `f` runs later on the Recapito's thread, unless the Recapito is gone by then.
    void invia(std::function<void()> f) const;

   private:
    friend class Recapito;
    explicit Mittente(std::shared_ptr<Condivisa> c) : c_(std::move(c)) {}
    std::shared_ptr<Condivisa> c_;
  };

  Recapito();  // on the thread that will run what is sent
  ~Recapito();
  Recapito(const Recapito&) = delete;
  Recapito& operator=(const Recapito&) = delete;

  Mittente mittente() const { return Mittente(c_); }
  void invia(std::function<void()> f) const { mittente().invia(std::move(f)); }

  // On the Recapito's thread: runs now, in order, everything sent so far,
  // without waiting for the event loop.
  void recapita_ora() const;

 private:
  std::shared_ptr<Condivisa> c_;
};

}  // namespace sistema
