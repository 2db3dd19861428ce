// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>

namespace app {

// Standard base64 of the start-screen GIF, in lines of 76 characters.
extern const char LOGO1[];

QImage immagine_logo();
QPixmap decodifica_logo();

}  // namespace app
