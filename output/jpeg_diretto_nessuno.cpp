// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/jpeg_diretto.h"

namespace output {

// No libjpeg-turbo to build with (the Windows toolchain has none): Qt's plugin encodes every picture.
std::optional<sistema::Risultato<QByteArray>> codifica_jpeg_diretta(const QImage&) {
  return std::nullopt;
}

}  // namespace output
