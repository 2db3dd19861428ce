// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line of text that never makes its window wider: where it does not fit, it
// is shown elided in the middle (a file's name keeps its start and its end, and
// ".bak" stays in sight), and the whole text is its tooltip and its accessible name.

#include <QLabel>
#include <QString>

namespace app {

class TestoEliso : public QLabel {
  Q_OBJECT
 public:
  explicit TestoEliso(QWidget* parent = nullptr);

  void imposta_testo(const QString& testo);
  QString testo() const { return testo_; }
  // What is on the screen now, elided where it did not fit.
  QString mostrato() const { return text(); }

  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void adatta();

  QString testo_;
};

}  // namespace app
