#include "output/jpeg.h"

#include "output/jpeg_diretto.h"

#include <mutex>

#include <QBuffer>
#include <QImageWriter>

namespace output {

sistema::Risultato<QByteArray> codifica_jpeg(const QImage& immagine) {
  if (std::optional<sistema::Risultato<QByteArray>> diretta = codifica_jpeg_diretta(immagine))
    return *std::move(diretta);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter scrittore(&buffer, "jpeg");
  if (!scrittore.write(immagine))
    return sistema::fallito(
        QStringLiteral("Impossibile codificare il diagramma in JPEG: %1.").arg(scrittore.errorString()));
  return jpeg;
}

void carica_codificatore_jpeg() {
  static std::once_flag caricato;
  std::call_once(caricato, [] {
    QImage prova(8, 8, QImage::Format_RGB32);
    prova.fill(Qt::white);  // the encoder reads every pixel
    codifica_jpeg(prova);
  });
}

}  // namespace output
