// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/jpeg.h"

#include "output/jpeg_diretto.h"

#include <mutex>

#include <QBuffer>
#include <QImageWriter>

namespace output {

namespace {

// Qt's plugin, for what the direct encoder does not take; the plugin's own reason when it fails.
sistema::Risultato<QByteArray> con_il_plugin(const QImage& immagine) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter scrittore(&buffer, "jpeg");
  if (!scrittore.write(immagine)) return sistema::fallito(scrittore.errorString());
  return jpeg;
}

}  // namespace

sistema::Risultato<QByteArray> codifica_jpeg(const QImage& immagine) {
  std::optional<sistema::Risultato<QByteArray>> diretta = codifica_jpeg_diretta(immagine);
  sistema::Risultato<QByteArray> jpeg = diretta ? *std::move(diretta) : con_il_plugin(immagine);
  if (!jpeg)
    return sistema::fallito(QStringLiteral("Impossibile codificare il diagramma in JPEG: %1.").arg(jpeg.motivo()));
  return jpeg;
}

void carica_codificatore_jpeg() {
  static std::once_flag caricato;
  std::call_once(caricato, [] {
    QImage prova(8, 8, QImage::Format_RGB32);
    prova.fill(Qt::white);       // the encoder reads every pixel
    (void)codifica_jpeg(prova);  // only to load it: a real run tells a failure
  });
}

}  // namespace output
