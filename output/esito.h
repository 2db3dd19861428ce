#pragma once
// What a step of the output and forms layers tells the user: an error (the
// step failed, and what is left) or a warning (it ended, but something the
// user expects did not happen), in Italian; both empty when all went well.

#include <QString>

namespace output {

struct Esito {
  QString errore;
  QString avviso;
  bool ok() const { return errore.isEmpty(); }
};

}  // namespace output
