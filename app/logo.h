#pragma once

#include <QPixmap>

// Standard base64 of the start-screen GIF, in lines of 76 characters.
extern const char LOGO1[];

QPixmap decodifica_logo();
