#pragma once
// Runs the work that the user need not wait for at the window (encoding, the
// viewer's copy, the synced saves) on a thread of its own, one job after
// another in the order given. Each job's outcome comes back on the thread that
// made the Scrivano, through its event loop (recapito.h), in the same order.
// The destructor waits for every job queued: the program cannot end with a
// file half-done.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "sistema/esito.h"
#include "sistema/recapito.h"

namespace sistema {

class Scrivano {
 public:
  using Lavoro = std::function<Esito()>;

  Scrivano();
  ~Scrivano();
  Scrivano(const Scrivano&) = delete;
  Scrivano& operator=(const Scrivano&) = delete;

  // Returns at once while fewer than kInAttesaMassimi jobs wait to start;
  // otherwise it waits until the writer starts one, at most one job's time.
  // Each waiting job holds its picture: clicks faster than the disk (a key
  // held down, a slow network share) must not grow memory without end.
  // `lavoro` runs on the writer's thread; `fatto`, if given, later on this
  // thread with its outcome. An outcome that fails when nobody is left to
  // receive it (the Scrivano has gone first) is written to the standard error.
  void accoda(Lavoro lavoro, AllaFine fatto = {});
  static constexpr std::size_t kInAttesaMassimi = 4;

  // Waits until every job queued so far has run, then hands their outcomes
  // over now, without the event loop. On the thread that made the Scrivano.
  void attendi();

  // Jobs queued and not yet handed back. On the thread that made the Scrivano.
  bool occupato() const;

 private:
  void lavora();

  struct Accodato {
    Lavoro lavoro;
    AllaFine fatto;
    int processore;  // the one the accoda() caller was on
  };

  // Every member below is guarded by mutex_ and shared by this thread and the writer's.
  mutable std::mutex mutex_;
  std::condition_variable segnale_;    // a job queued, or the end
  std::condition_variable terminato_;  // a job done
  std::condition_variable spazio_;     // a job taken from the queue
  std::deque<Accodato> lavori_;
  int da_consegnare_ = 0;  // done, their outcomes not yet handed back
  bool in_corso_ = false;
  bool fine_ = false;

  Recapito recapito_;  // made and used on this thread; its Mittente on the writer's
  std::thread filo_;   // last: it starts once everything above is ready
};

}  // namespace sistema
