// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/cornice.h"

#include <QBackingStore>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace forms {

Cornice::Cornice(const QString& didascalia, QWidget* genitore) : QGroupBox(didascalia, genitore) {
  // It paints every pixel of its own, the window's background included: the
  // window is not asked to paint under it.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

// The format of the window's own picture, where the picture is drawn in the
// end: a translucent line blended in another format may differ by one.
QImage::Format formato_della_finestra(const QWidget& w) {
  QBackingStore* b = w.window()->backingStore();
  const QPaintDevice* d = b ? b->paintDevice() : nullptr;
  return d && d->devType() == QInternal::Image ? static_cast<const QImage*>(d)->format() : QImage::Format_RGB32;
}

}  // namespace

Cornice::Aspetto Cornice::aspetto(const QStyleOptionGroupBox& o) const {
  const QWidget* finestra = parentWidget();
  return {size(),
          formato_della_finestra(*this),
          o.text,
          font().key(),
          palette().cacheKey(),
          finestra ? finestra->palette().cacheKey() : 0,
          static_cast<int>(o.state),
          style()};
}

void Cornice::sfondo(QPainter& p) const {
  const QWidget* finestra = parentWidget();
  p.setBrushOrigin(-pos());
  p.fillRect(rect(),
             finestra ? finestra->palette().brush(finestra->backgroundRole()) : palette().brush(QPalette::Window));
}

void Cornice::paintEvent(QPaintEvent* evento) {
  if (devicePixelRatio() != 1) {
    // Scaled, the style's frame lands on other pixels in a picture of its
    // own than on the window: drawn each time here.
    {
      QPainter p(this);
      sfondo(p);
    }
    QGroupBox::paintEvent(evento);
    disegno_ = QImage();
    return;
  }
  QStyleOptionGroupBox o;
  initStyleOption(&o);
  const Aspetto ora = aspetto(o);
  if (disegno_.isNull() || !(ora == disegnato_)) {
    // Opaque, over the background the window would have painted: text keeps
    // the same smoothing as on the window itself.
    disegno_ = QImage(ora.dimensione, ora.formato);
    QPainter p(&disegno_);
    // What a painter on the widget itself starts with.
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.setBackground(palette().brush(backgroundRole()));
    sfondo(p);
    style()->drawComplexControl(QStyle::CC_GroupBox, &o, &p, this);
    disegnato_ = ora;
  }
  // Drawn whole, one pixel to one: Qt clips it to the part being repainted.
  QPainter p(this);
  p.drawImage(QPoint(0, 0), disegno_);
}

}  // namespace forms
