// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/caratteri.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <fontconfig/fontconfig.h>
#endif

namespace app {

PreparaCaratteri::PreparaCaratteri() {
#if defined(Q_OS_LINUX)
  // Fontconfig builds its configuration once per process, atomically: if
  // Qt asks before this is done, it builds its own and one of the two is
  // dropped, so at worst the start-up is what it would be without this.
  filo_ = std::thread([] { FcInit(); });
#endif
}

PreparaCaratteri::~PreparaCaratteri() {
  if (filo_.joinable()) filo_.join();
}

}  // namespace app
