#pragma once
// Runs the results runs' work that the user need not wait for at the window
// (encoding, the viewer's copy, the synced saves) on a thread of its own, one
// job after another in the order given. Each job's outcome comes back
// on the thread that queued it, through its event loop, in the same order.
// The destructor waits for every job queued: the program cannot end with a
// file half-done.

#include <functional>
#include <memory>
#include <thread>

#include <QObject>

#include "output/esito.h"

namespace output {

class Ricevuta;

class Scrivano {
 public:
  using Lavoro = std::function<Esito()>;
  using Fatto = std::function<void(const Esito&)>;

  Scrivano();
  ~Scrivano();
  Scrivano(const Scrivano&) = delete;
  Scrivano& operator=(const Scrivano&) = delete;

  // Returns at once while fewer than kInAttesaMassimi jobs wait to start;
  // otherwise it waits until the writer starts one, at most one job's time.
  // Each waiting job holds its picture (1.4 MB): clicks faster than the disk
  // (a key held down, a slow network share) must not grow memory without end.
  // `lavoro` runs on the writer's thread; `fatto`, if given, later on this
  // thread with its outcome, unless this object is gone by then.
  void accoda(Lavoro lavoro, Fatto fatto = {});
  static constexpr std::size_t kInAttesaMassimi = 4;

  // Waits until every job queued so far has run, then hands their outcomes
  // over now, without the event loop. Call it on the thread that queued them.
  void attendi();

  // Jobs queued and not yet handed back.
  bool occupato() const;

 private:
  friend class Ricevuta;
  struct Coda;
  void lavora();
  std::unique_ptr<Coda> coda_;
  std::unique_ptr<Ricevuta> ricevuta_;
  std::thread filo_;
};

}  // namespace output
