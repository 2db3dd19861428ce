// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data windows' confirm button: a push button whose release is painted
// after its action, with whatever the action and the next key change, instead
// of at once, before the action starts.
// Speed only: the window's answer 1.49 -> 1.31 ms on five processors, the
// files 0.35 ms sooner (bench/README.md, "The button's release painted with the next frame").

#include <QPushButton>

namespace forms {

// Deliberately without Q_OBJECT: to Qt, and to a screen reader, it is a QPushButton.
class Pulsante : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* e) override;
};

}  // namespace forms
