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

  // Attempts every kPasso until it is held or `entro` has passed: a copy that
  // writes in a burst gives the lock back for moments only. `smetti`, when
  // given, is asked between attempts: true gives up (false is returned).
  Risultato<bool> prendi(std::chrono::milliseconds entro, const std::function<bool()>& smetti = {});
  static constexpr std::chrono::milliseconds kPasso{5};

  const QString& percorso() const { return percorso_; }

 private:
  QString percorso_;
  std::intptr_t maniglia_ = -1;  // the descriptor, or the HANDLE, while held
};

}  // namespace sistema
