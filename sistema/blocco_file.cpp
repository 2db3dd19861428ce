// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/blocco_file.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QThread>

namespace sistema {

Risultato<bool> Blocco::prendi(std::chrono::milliseconds entro, const std::function<bool()>& smetti) {
  const QDeadlineTimer scadenza(entro);
  // Soon at first (a copy writing in a burst gives the lock back for moments),
  // then less and less often, as QLockFile does: a series may wait hours.
  std::chrono::milliseconds passo = kPasso;
  for (;;) {
    Risultato<bool> r = prova();
    if (!r || *r || scadenza.hasExpired() || (smetti && smetti())) return r;
    const auto resto = std::chrono::milliseconds(std::max<qint64>(1, scadenza.remainingTime()));
    QThread::msleep(static_cast<unsigned long>(std::min(passo, resto).count()));
    passo = std::min(passo * 2, kPassoMassimo);
  }
}

}  // namespace sistema
