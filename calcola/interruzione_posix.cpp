#include <csignal>

#include <atomic>

#include "calcola/interruzione.h"

namespace calcola {

namespace {

std::atomic<bool> chiesta{false};  // set by the handler, read by the series' loop
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void al_segnale(int) {
  chiesta.store(true, std::memory_order_relaxed);
}

}  // namespace

void ascolta_le_interruzioni() {
  struct sigaction a {};
  a.sa_handler = al_segnale;
  sigemptyset(&a.sa_mask);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &a, nullptr);
}

bool interruzione_chiesta() {
  return chiesta.load(std::memory_order_relaxed);
}

}  // namespace calcola
