// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/segnali.h"

#include <QCoreApplication>
#include <QObject>

#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace app {

namespace {

// The handler writes to [0], the event loop reads from [1]. It is global because a signal handler
// receives no context of its own; -1 means not set up yet.
int coppia[2] = {-1, -1};

// Only async-signal-safe work here: one byte down the pipe.
void al_segnale(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t n = ::write(coppia[0], &c, 1);
}

}  // namespace

void esci_ai_segnali(QObject* genitore) {
  // A second call changes nothing, and without a socket pair the signals keep their earlier
  // handling.
  if (coppia[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, coppia) != 0) return;
  auto* notifica = new QSocketNotifier(coppia[1], QSocketNotifier::Read, genitore);
  QObject::connect(notifica, &QSocketNotifier::activated, genitore, [] {
    char c = 0;
    [[maybe_unused]] const ssize_t n = ::read(coppia[1], &c, 1);
    QCoreApplication::quit();
  });
  // Installed last, once the reader exists. SA_RESTART lets interrupted system calls resume where
  // the system allows it.
  struct sigaction sa {};
  sa.sa_handler = al_segnale;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

}  // namespace app
