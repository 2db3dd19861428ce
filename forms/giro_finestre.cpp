// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/giro_finestre.h"

#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QWidget>

#include "forms/finestre_dati.h"

namespace forms {
namespace {

// Moves the keyboard focus around a ring of windows: the main one first, then its visible data
// windows. The ring is rebuilt at each key press, so windows opened or closed since are accounted
// for.
QList<QWidget*> finestre_in_giro(QWidget* principale) {
  QList<QWidget*> finestre{principale};
  for (QWidget* w : principale->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (e_finestra_dati(w) && w->isVisible()) finestre << w;
  return finestre;
}

void vai(QWidget* principale, int passo) {
  const QList<QWidget*> finestre = finestre_in_giro(principale);
  const qsizetype qui = finestre.indexOf(QApplication::activeWindow());
  const qsizetype n = finestre.size();
  // A window outside the ring counts as the main one; + n keeps the index from going negative:
  // from 0 back among 3, (0 - 1 + 3) % 3 = 2.
  QWidget* prossima = finestre.at(((qui < 0 ? 0 : qui) + passo + n) % n);
  if (prossima->isMinimized()) prossima->setWindowState(prossima->windowState() & ~Qt::WindowMinimized);
  prossima->raise();
  prossima->activateWindow();
}

}  // namespace

void installa_giro_finestre(QWidget* principale) {
  const struct {
    QKeySequence tasti;
    int passo;
  } giri[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1}, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1}};
  for (const auto& g : giri) {
    auto* s = new QShortcut(g.tasti, principale);
    // With the default context the keys would not work while a data window is active.
    s->setContext(Qt::ApplicationShortcut);
    QObject::connect(s, &QShortcut::activated, principale, [principale, passo = g.passo] { vai(principale, passo); });
  }
}

}  // namespace forms
