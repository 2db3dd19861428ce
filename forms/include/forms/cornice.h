// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A data window's frame with its caption.
// Speed only: Fusion's frame took about 0.15 ms a repaint, three repaints a
// click (bench/README.md, "Where the time goes").

#include <QGroupBox>
#include <QImage>
#include <QStyleOptionGroupBox>

class QPainter;

namespace forms {

// A QGroupBox that looks the same, but draws its frame and caption once and
// then copies them: every repaint of a field or button inside it repaints the
// frame under it, and the style's frame takes as long as the field itself.
// Drawn again whenever what the style draws from changes (size, screen,
// caption, font, palette, state, style). On a scaled screen it draws them each
// time, as a QGroupBox does.
class Cornice : public QGroupBox {
 public:
  Cornice(const QString& didascalia, QWidget* genitore);

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  // What the picture was drawn from.
  struct Aspetto {
    QSize dimensione;
    QImage::Format formato = QImage::Format_Invalid;
    QString didascalia;
    QString carattere;
    qint64 tavolozza = 0;
    qint64 tavolozza_sotto = 0;
    int stato = 0;
    const QStyle* stile = nullptr;
    bool operator==(const Aspetto&) const = default;
  };
  Aspetto aspetto(const QStyleOptionGroupBox& o) const;
  // The window's background under the frame, which this opaque widget paints itself.
  void sfondo(QPainter& p) const;

  QImage disegno_;  // the frame over the window's background, opaque
  Aspetto disegnato_;
};

}  // namespace forms
