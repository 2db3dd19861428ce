// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/jpeg_diretto.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jpeglib.h>
#include <QColorSpace>
#include <QtMath>

namespace output {

namespace {

// libjpeg reports an error by calling error_exit, which must not return: it
// jumps back to the encoder with the library's own message.
struct Errore {
  jpeg_error_mgr base;
  std::jmp_buf ritorno;
  char messaggio[JMSG_LENGTH_MAX];
};

[[noreturn]] void esci(j_common_ptr c) {
  auto* e = reinterpret_cast<Errore*>(c->err);
  (*c->err->format_message)(c, e->messaggio);
  std::longjmp(e->ritorno, 1);
}

// The density Qt's plugin writes: dots per inch where the picture's
// dots per metre are nearer a whole number of them, otherwise dots per cm.
void densita_come_qt(const QImage& i, jpeg_compress_struct& c) {
  const qreal dpm_x = i.dotsPerMeterX(), dpm_y = i.dotsPerMeterY();
  const qreal scarto_pollici =
      qAbs(dpm_x * 2.54 / 100. - qRound(dpm_x * 2.54 / 100.)) + qAbs(dpm_y * 2.54 / 100. - qRound(dpm_y * 2.54 / 100.));
  const qreal scarto_cm =
      (qAbs(dpm_x / 100. - qRound(dpm_x / 100.)) + qAbs(dpm_y / 100. - qRound(dpm_y / 100.))) * 2.54;
  if (scarto_pollici < scarto_cm) {
    c.density_unit = 1;
    c.X_density = static_cast<UINT16>(qRound(dpm_x * 2.54 / 100.));
    c.Y_density = static_cast<UINT16>(qRound(dpm_y * 2.54 / 100.));
  } else {
    c.density_unit = 2;
    c.X_density = static_cast<UINT16>((i.dotsPerMeterX() + 50) / 100);
    c.Y_density = static_cast<UINT16>((i.dotsPerMeterY() + 50) / 100);
  }
}

// Everything libjpeg allocates, freed on every way out, the error's jump included.
struct Codifica {
  jpeg_compress_struct c{};
  Errore errore{};
  unsigned char* uscita = nullptr;
  unsigned long lunghezza = 0;
  bool creata = false;
  ~Codifica() {
    if (creata) jpeg_destroy_compress(&c);
    std::free(uscita);
  }
};

}  // namespace

std::optional<sistema::Risultato<QByteArray>> codifica_jpeg_diretta(const QImage& immagine) {
  // Qt's plugin writes what these formats hold as R, G, B, alpha left out; a
  // picture with text or a colour space gets markers of Qt's own.
  const QImage::Format f = immagine.format();
  if (immagine.isNull() ||
      (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied) ||
      !immagine.textKeys().isEmpty() || immagine.colorSpace().isValid())
    return std::nullopt;
  auto k = std::make_unique<Codifica>();
  k->c.err = jpeg_std_error(&k->errore.base);
  k->errore.base.error_exit = esci;
  // Nothing with a destructor lives between here and the jump's return.
  if (setjmp(k->errore.ritorno) != 0)
    return sistema::Risultato<QByteArray>(sistema::fallito(QString::fromLocal8Bit(k->errore.messaggio)));
  jpeg_create_compress(&k->c);
  k->creata = true;
  jpeg_mem_dest(&k->c, &k->uscita, &k->lunghezza);
  k->c.image_width = static_cast<JDIMENSION>(immagine.width());
  k->c.image_height = static_cast<JDIMENSION>(immagine.height());
  // Qt's plugin declares RGB: the same defaults, then the pixels as they lie in memory.
  k->c.input_components = 3;
  k->c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&k->c);
  densita_come_qt(immagine, k->c);
  jpeg_set_quality(&k->c, 75, TRUE);
  k->c.in_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  k->c.input_components = 4;
  jpeg_start_compress(&k->c, TRUE);
  while (k->c.next_scanline < k->c.image_height) {
    JSAMPROW riga = const_cast<JSAMPROW>(immagine.constScanLine(static_cast<int>(k->c.next_scanline)));
    jpeg_write_scanlines(&k->c, &riga, 1);
  }
  jpeg_finish_compress(&k->c);
  return sistema::Risultato<QByteArray>(
      QByteArray(reinterpret_cast<const char*>(k->uscita), static_cast<qsizetype>(k->lunghezza)));
}

}  // namespace output
