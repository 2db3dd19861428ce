// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the work that the user need not wait for at the window on two threads
// of its own, one stage each, in the order given: a job's first stage (the
// picture painted, encoded and shown) on one, then its second (the synced
// saves) on the other, so that while one run's files are synced the next
// run's picture is already being made. Each job's outcome comes back on the
// thread that made the Scrivano, through its event loop (recapito.h), in the
// same order. The destructor waits for every job queued: the program cannot
// end with a file half-done.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "sistema/chiave.h"
#include "sistema/esito.h"
#include "sistema/recapito.h"

class QObject;

namespace sistema {

class Scrivano {
 public:
  using Lavoro = std::function<Esito()>;
  // A job's first stage: it returns the second.
  using Preparazione = std::function<Lavoro()>;

  // When a job's first stage may start.
  enum class Avvio {
    Subito,
    // Where the program may use two processors or fewer: once this thread's
    // event loop has repainted what it had to when the job was queued, and
    // the repaints posted meanwhile (the window's answer to the click that
    // queued it). There the picture and the display server drawing that answer
    // would share the processors and both come later; the answer is what the
    // user is looking at. It starts earlier if another job is queued after it
    // or attendi() is called (this thread then waits for the writer, not for
    // its loop), at the end, and after kAttesaMassima in any case. Speed
    // only: on two processors the answer 2.49 / 2.17 -> 1.34 / 1.39 ms, the
    // files 0.4-0.6 ms later (bench/README.md, "The picture after the
    // window's answer").
    DopoLaRisposta,
  };
  static constexpr std::chrono::milliseconds kAttesaMassima{100};

  Scrivano();
  ~Scrivano();
  Scrivano(const Scrivano&) = delete;
  Scrivano& operator=(const Scrivano&) = delete;

  // Returns at once while fewer than kInAttesaMassimi jobs wait to start;
  // otherwise it waits until the first stage takes one, at most about one
  // job's disk time (the first stage waits for the second).
  // Each waiting job holds its picture: clicks faster than the disk (a key
  // held down, a slow network share) must not grow memory without end.
  // `prima` runs on the first stage's thread, then what it returns on the
  // second's, after the job before it; `fatto`, if given, later on this
  // thread with its outcome. An outcome that fails when nobody is left to
  // receive it (the Scrivano has gone first) is written to the standard error.
  void accoda_in_due(Preparazione prima, AllaFine fatto = {}, Avvio avvio = Avvio::Subito);
  // A job that is all disk work: its one stage is the second.
  void accoda(Lavoro lavoro, AllaFine fatto = {});
  // Past them, one job on the disk and the next one being made or ready.
  static constexpr std::size_t kInAttesaMassimi = 4;

  // Waits until every job queued so far has run both stages, then hands their outcomes
  // over now, without the event loop. On the thread that made the Scrivano.
  void attendi();

 private:
  void prepara();
  void scrive();
  // On this thread: every job queued so far may start.
  void lascia_partire_tutti() RICHIEDE(mutex_);
  // Nothing queued, in either stage or between them.
  bool fermo() const RICHIEDE(mutex_);

  struct Accodato {
    Preparazione prima;
    AllaFine fatto;
    int processore;        // the one the accoda() caller was on
    std::uint64_t numero;  // it starts once partiti_ reaches it
  };
  struct Pronto {
    Lavoro seconda;
    AllaFine fatto;
    int processore;
  };

  // Shared by this thread and the two stages', under mutex_ (checked by Clang's analysis).
  mutable Chiave mutex_;
  std::condition_variable segnale_;    // a job queued, a first stage done, a second stage taken, or the end
  std::condition_variable terminato_;  // a job done
  std::condition_variable spazio_;     // a job taken from the queue
  std::deque<Accodato> lavori_ GUARDATO_DA(mutex_);
  // A first stage done, waiting for the disk. The first stage starts a job
  // only while this is empty: never more than one job ahead of the disk.
  std::optional<Pronto> pronto_ GUARDATO_DA(mutex_);
  std::uint64_t numerati_ GUARDATO_DA(mutex_) = 0;  // jobs queued to wait for the window's answer
  std::uint64_t partiti_ GUARDATO_DA(mutex_) = 0;   // every job numbered up to this one may start
  bool in_preparazione_ GUARDATO_DA(mutex_) = false;
  bool in_scrittura_ GUARDATO_DA(mutex_) = false;
  bool fine_ GUARDATO_DA(mutex_) = false;

  Recapito recapito_;  // made and used on this thread; its Mittente on the second stage's
  // This thread's object that lets a waiting job start from its event loop. Made, used and deleted on this thread.
  std::unique_ptr<QObject> campanello_;
  std::thread primo_;  // last: they start once everything above is ready
  std::thread secondo_;
};

}  // namespace sistema
