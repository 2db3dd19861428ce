// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/blocco_file.h"

#include <QDeadlineTimer>
#include <QThread>

namespace sistema {

Risultato<bool> Blocco::prendi(std::chrono::milliseconds entro, const std::function<bool()>& smetti) {
  const QDeadlineTimer scadenza(entro);
  for (;;) {
    Risultato<bool> r = prova();
    if (!r || *r || scadenza.hasExpired() || (smetti && smetti())) return r;
    QThread::msleep(static_cast<unsigned long>(kPasso.count()));
  }
}

}  // namespace sistema
