// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A mutex whose guarded members say so, for Clang's thread-safety analysis
// (-Wthread-safety, run in the checks): a member marked GUARDATO_DA(m) that
// is read or written without m held does not build there. With any other
// compiler the marks are empty and Chiave is a std::mutex.

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define BQ_ATTRIBUTO(x) __attribute__((x))
#else
#define BQ_ATTRIBUTO(x)
#endif

#define CAPACITA(x) BQ_ATTRIBUTO(capability(x))
#define SERRATURA_A_VISTA BQ_ATTRIBUTO(scoped_lockable)
#define GUARDATO_DA(x) BQ_ATTRIBUTO(guarded_by(x))
#define RICHIEDE(...) BQ_ATTRIBUTO(requires_capability(__VA_ARGS__))
#define PRENDE(...) BQ_ATTRIBUTO(acquire_capability(__VA_ARGS__))
#define LASCIA(...) BQ_ATTRIBUTO(release_capability(__VA_ARGS__))
#define ESCLUDE(...) BQ_ATTRIBUTO(locks_excluded(__VA_ARGS__))

namespace sistema {

class CAPACITA("chiave") Chiave {
 public:
  void lock() PRENDE() { m_.lock(); }
  void unlock() LASCIA() { m_.unlock(); }
  // For a condition variable's wait, which gives it back and takes it again
  // inside: the caller holds it before and after.
  std::mutex& nativa() { return m_; }

 private:
  std::mutex m_;
};

// Holds a Chiave for its scope; a condition variable waits through it.
class SERRATURA_A_VISTA Chiuso {
 public:
  explicit Chiuso(Chiave& c) PRENDE(c) : l_(c.nativa()) {}
  ~Chiuso() LASCIA() = default;
  Chiuso(const Chiuso&) = delete;
  Chiuso& operator=(const Chiuso&) = delete;

  // Gives the key back for a moment (a thread's own work), then takes it again.
  void lascia() LASCIA() { l_.unlock(); }
  void riprendi() PRENDE() { l_.lock(); }

  // Waits on `cv`: the key is given back while waiting and held again on return.
  void attendi(std::condition_variable& cv) { cv.wait(l_); }
  // The same, until `fino` at the latest: whether it came back before then.
  template <class Istante>
  bool attendi_fino(std::condition_variable& cv, const Istante& fino) {
    return cv.wait_until(l_, fino) == std::cv_status::no_timeout;
  }

 private:
  std::unique_lock<std::mutex> l_;
};

}  // namespace sistema
