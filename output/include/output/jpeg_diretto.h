// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JPEG encoder itself, called without Qt's plugin, where the platform has
// libjpeg-turbo: it reads Qt's 32-bit pixels as they are, instead of the
// plugin's converting every row to RGB first, and writes the same bytes.
// Speed only: the picture's encoding 3.57 -> 2.50 ms back to back, 4.40 ->
// 3.57 ms after a rest (bench/README.md); test_jpeg holds its bytes to Qt's plugin's.

#include <QByteArray>
#include <QImage>
#include <optional>

#include "sistema/risultato.h"

namespace output {

// The bytes Qt's plugin would write for `immagine` with its defaults, or
// libjpeg's own reason; none where this encoder cannot take the picture (another
// pixel format, no libjpeg-turbo here), which Qt's plugin then encodes.
std::optional<sistema::Risultato<QByteArray>> codifica_jpeg_diretta(const QImage& immagine);

}  // namespace output
