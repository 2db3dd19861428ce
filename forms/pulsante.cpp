// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/pulsante.h"

#include <QEvent>
#include <QPointer>

namespace forms {

bool Pulsante::event(QEvent* e) {
  if (e->type() != QEvent::KeyRelease && e->type() != QEvent::MouseButtonRelease) return QPushButton::event(e);
  // A release that clicks repaints the button synchronously (a round trip to
  // the display server) before it emits clicked(): half a millisecond of the
  // window's answer, and as much later on disk. With updates held for the
  // release, Qt's own handling is unchanged and the repaint comes with the
  // next frame.
  const bool gia_sospesi = !updatesEnabled();
  if (!gia_sospesi) setUpdatesEnabled(false);
  const QPointer<Pulsante> vivo(this);  // as Qt's own handling, it allows a slot to delete the button
  const bool r = QPushButton::event(e);
  if (vivo && !gia_sospesi) setUpdatesEnabled(true);  // schedules the whole button's repaint
  return r;
}

}  // namespace forms
