// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

#include <QFile>

#include "calcola/interruzione.h"

namespace calcola {

namespace {

std::atomic<bool> chiesta{false};  // set by the handler, read by the series' loop
static_assert(std::atomic<bool>::is_always_lock_free);

// The table's temporary, as bytes the handler can hand to unlink(); set before `da_togliere` says so.
char temporaneo_da_togliere[4096];
std::atomic<bool> da_togliere{false};
static_assert(std::atomic<bool>::is_always_lock_free);

constexpr char kSubito[] =
    "\nInterrotto subito: la serie non è stata scritta; il file di stampa torna com'era alla prossima esecuzione.\n";

extern "C" void al_segnale(int) {
  if (!chiesta.exchange(true, std::memory_order_relaxed)) return;
  // Only what a signal handler may call.
  if (da_togliere.load(std::memory_order_acquire)) ::unlink(temporaneo_da_togliere);
  const ssize_t scritti = ::write(STDERR_FILENO, kSubito, sizeof kSubito - 1);
  (void)scritti;
  ::_exit(3);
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

void alla_seconda_togli(const QString& temporaneo) {
  da_togliere.store(false, std::memory_order_release);
  const QByteArray byte = QFile::encodeName(temporaneo);
  if (byte.isEmpty() || byte.size() >= qsizetype(sizeof temporaneo_da_togliere)) return;
  std::memcpy(temporaneo_da_togliere, byte.constData(), static_cast<std::size_t>(byte.size()) + 1);
  da_togliere.store(true, std::memory_order_release);
}

}  // namespace calcola
