#pragma once
// What an action tells the user: an error (it failed, and what is left) or a
// warning (it ended, but something the user expects did not happen), in
// Italian; both empty when all went well.

#include <functional>

#include <QString>

namespace sistema {

struct [[nodiscard]] Esito {
  QString errore;
  QString avviso;
  bool ok() const { return errore.isEmpty(); }
};

// Called with an action's outcome once it is known.
using AllaFine = std::function<void(const Esito&)>;

}  // namespace sistema
