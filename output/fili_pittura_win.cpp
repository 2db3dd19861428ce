// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/fili_pittura.h"

namespace output {

// Windows' own font engine is kept to the thread that made the application.
bool pittura_su_ogni_filo() {
  return false;
}

}  // namespace output
