// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's own lock on a file ("<file>.lock" beside the one rewritten),
// so that copies of the program sharing a folder take turns. A copy that
// dies gives it back at once; taking it writes nothing and syncs nothing.
// Portable policy here and in blocco_file.cpp; the system's halves in
// blocco_file_posix.cpp and blocco_file_win.cpp.

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include <QString>

#include "sistema/risultato.h"

namespace sistema {

class Blocco {
 public:
  explicit Blocco(QString percorso) : percorso_(std::move(percorso)) {}
  ~Blocco();  // removes the file, then gives the lock back
  Blocco(const Blocco&) = delete;
  Blocco& operator=(const Blocco&) = delete;

  // One attempt, without waiting: true when held, false when another copy
  // holds it; the reason when it cannot be tried.
  Risultato<bool> prova();

  // Attempts until it is held or `entro` has passed: kPasso after the first
  // (a copy that writes in a burst gives the lock back for moments only), each
  // wait twice the one before, up to kPassoMassimo. `smetti`, when given, is
  // asked between attempts: true gives up (false is returned).
  Risultato<bool> prendi(std::chrono::milliseconds entro, const std::function<bool()>& smetti = {});
  static constexpr std::chrono::milliseconds kPasso{5};
  static constexpr std::chrono::milliseconds kPassoMassimo{100};

  const QString& percorso() const { return percorso_; }

 private:
  QString percorso_;
  std::intptr_t maniglia_ = -1;  // the descriptor, or the HANDLE, while held
};

}  // namespace sistema
