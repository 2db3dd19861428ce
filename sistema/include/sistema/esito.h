// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an action tells the user: an error (it failed, and what is left) or a
// warning (it ended, but something the user expects did not happen), in
// Italian; both empty when all went well.

#include <functional>
#include <utility>

#include <QString>

namespace sistema {

struct [[nodiscard]] Esito {
  Esito() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): `return {errore, avviso};`
  Esito(QString e, QString a = {}, QString t = {}) : errore(std::move(e)), avviso(std::move(a)), titolo(std::move(t)) {}

  QString errore;
  QString avviso;
  // The title of the message that tells it, where the caller's usual one would
  // not fit (a file written but not confirmed is not "not created"); empty: the caller's.
  QString titolo;
  bool ok() const { return errore.isEmpty(); }
  // The title its message goes under: its own, or the caller's usual one.
  QString titolo_o(const QString& solito) const { return titolo.isEmpty() ? solito : titolo; }
};

// Called with an action's outcome once it is known.
using AllaFine = std::function<void(const Esito&)>;

}  // namespace sistema
