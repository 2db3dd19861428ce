// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/fili_pittura.h"

namespace output {

// FreeType's glyphs through fontconfig's fonts: Qt renders them on any thread.
bool pittura_su_ogni_filo() {
  return true;
}

}  // namespace output
