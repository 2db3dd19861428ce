// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/testo_eliso.h"

#include <QFontMetrics>

namespace app {

// Keeps the full text in testo_ and shows it elided in the middle, cut again from the full text at
// each new text or resize.
TestoEliso::TestoEliso(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // With the width ignored, the shown text's length does not feed back into the layout.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TestoEliso::imposta_testo(const QString& testo) {
  testo_ = testo;
  setToolTip(testo);
  setAccessibleName(testo);
  adatta();
}

QSize TestoEliso::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("……")), QLabel::minimumSizeHint().height()};
}

void TestoEliso::resizeEvent(QResizeEvent* evento) {
  QLabel::resizeEvent(evento);
  adatta();
}

void TestoEliso::adatta() {
  setText(fontMetrics().elidedText(testo_, Qt::ElideMiddle, contentsRect().width()));
}

}  // namespace app
