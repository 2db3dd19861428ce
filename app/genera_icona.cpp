// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: the desktop icon, made from the start-screen picture, centred
// on a transparent square.
#include <QImage>
#include <QPainter>

#include "app/logo.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const QImage logo = app::immagine_logo();
  if (logo.isNull()) return 1;
  constexpr int kLato = 128;
  QImage icona(kLato, kLato, QImage::Format_ARGB32);
  icona.fill(Qt::transparent);
  const QImage grande = logo.scaled(kLato, kLato, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter p(&icona);
  p.drawImage((kLato - grande.width()) / 2, (kLato - grande.height()) / 2, grande);
  p.end();
  return icona.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
