// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding a menu entry by its caption, for the widget tests. A missing
// cascade or entry fails the test that asked, with what was looked for,
// instead of handing back a null pointer to crash on.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// The entry `testo` in cascade `cascata` (0 = the first), or null.
inline QAction* voce_del_menu(QMenuBar* barra, int cascata, const QString& testo) {
  const QList<QAction*> cascate = barra->actions();
  if (cascata < 0 || cascata >= cascate.size() || !cascate[cascata]->menu()) return nullptr;
  for (QAction* a : cascate[cascata]->menu()->actions())
    if (a->text() == testo) return a;
  return nullptr;
}

// Sets `azione` to the entry, or fails the current test there.
#define TROVA_VOCE(azione, barra, cascata, testo)               \
  QAction* azione = voce_del_menu((barra), (cascata), (testo)); \
  QVERIFY2(azione, qPrintable(QStringLiteral("nessuna voce «%1» nella cascata %2").arg(testo).arg(cascata)))

// Triggers the entry, or fails the current test there.
#define ATTIVA_VOCE(barra, cascata, testo)    \
  do {                                        \
    TROVA_VOCE(voce_, barra, cascata, testo); \
    voce_->trigger();                         \
  } while (false)
