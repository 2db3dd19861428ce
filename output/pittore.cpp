// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/pittore.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

namespace output {

namespace {
QColor colore(Colore c) {
  switch (c) {
    case Colore::Bianco: return QColor(255, 255, 255);
    case Colore::Blu: return QColor(0, 0, 255);
    case Colore::Nero: return QColor(0, 0, 0);
  }
  return {};
}
}  // namespace

namespace {
constexpr int kPuntiPerMetro = 3780;  // 96 dpi
}  // namespace

QImage dipingi(const Disegno& disegno, const QString& famiglia, Tele* tele) {
  QImage fondazione = tele ? tele->prendi() : QImage(BB, HH, QImage::Format_RGB32);
  fondazione.fill(colore(Colore::Bianco));
  QPainter p(&fondazione);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

  // The picture is a file, not a view: nothing of the screen (its scale, its
  // font DPI, the hinting Qt picks for them) may reach its pixels.
  fondazione.setDotsPerMeterX(kPuntiPerMetro);
  fondazione.setDotsPerMeterY(kPuntiPerMetro);
  auto carattere = [&](int pixel) {
    QFont f(famiglia);
    f.setPixelSize(pixel);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
  };
  const QFont quote = carattere(disegno.pixel_quote);
  const QFont titolo = carattere(disegno.pixel_titolo);
  // The position is the top-left corner of the text's box: the baseline sits one ascent below it.
  const double salita_quote = std::ceil(QFontMetricsF(quote, &fondazione).ascent());
  const double salita_titolo = std::ceil(QFontMetricsF(titolo, &fondazione).ascent());

  // Font and pen change only between runs of alike primitives: resolving
  // them again for each of the 270 would cost more than drawing.
  int font_attuale = -1;
  QPen penna_attuale(Qt::NoPen);
  auto penna = [&](const QPen& nuova) {
    if (nuova != penna_attuale) {
      p.setPen(nuova);
      penna_attuale = nuova;
    }
  };
  for (const Primitiva& pr : disegno.primitive) {
    if (pr.tipo == Primitiva::Tipo::Testo) {
      const bool t = pr.carattere == Carattere::Titolo;
      if (font_attuale != int(t)) {
        p.setFont(t ? titolo : quote);
        font_attuale = int(t);
      }
      penna(QPen(colore(pr.colore)));
      p.drawText(QPointF(pr.x1, pr.y1 + (t ? salita_titolo : salita_quote)), QString::fromStdString(pr.testo));
    } else {
      penna(QPen(colore(pr.colore), pr.spessore, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(pr.x1, pr.y1), QPointF(pr.x2, pr.y2));
    }
  }
  p.end();
  return fondazione;
}

}  // namespace output
