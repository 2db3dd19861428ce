// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/percorsi_interi.h"

#include <algorithm>

namespace forms {
namespace {

// Marks the paths between « and » so that Qt breaks them only where wanted, and strips the marks
// again. The text is copied piece by piece, each quoted path measured with its quotes against the
// line's width.
constexpr QChar kUnisci(0x2060);  // WORD JOINER: no break here
constexpr QChar kSpezza(0x200B);  // ZERO WIDTH SPACE: a break may come here
const QChar kApri(0x00AB);        // «
const QChar kChiudi(0x00BB);      // »

bool separatore(QChar c) {
  return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// One mark goes between each two characters, none after the last: in a breakable C:\a the
// backslash is followed by kSpezza, the C and the colon by kUnisci.
QString percorso_intero(QStringView percorso, bool spezzabile) {
  QString fuori;
  fuori.reserve(percorso.size() * 2);
  for (qsizetype i = 0; i < percorso.size(); ++i) {
    fuori += percorso[i];
    if (i + 1 < percorso.size()) fuori += spezzabile && separatore(percorso[i]) ? kSpezza : kUnisci;
  }
  return fuori;
}

}  // namespace

QString con_percorsi_interi(const QString& testo, const QFontMetricsF& m, qreal riga) {
  QString fuori;
  qsizetype da = 0;
  for (;;) {
    const qsizetype apre = testo.indexOf(kApri, da);
    const qsizetype chiude = apre < 0 ? -1 : testo.indexOf(kChiudi, apre + 1);
    // A « with no » after it ends the search, and the rest is copied unchanged.
    if (chiude < 0) break;
    const QStringView dentro = QStringView(testo).mid(apre + 1, chiude - apre - 1);
    fuori += QStringView(testo).mid(da, apre + 1 - da);
    // Quoted text without a separator is no path and keeps its ordinary breaks.
    if (std::any_of(dentro.begin(), dentro.end(), separatore))
      fuori += percorso_intero(dentro, m.horizontalAdvance(u'«' + dentro.toString() + u'»') > riga);
    else
      fuori += dentro;
    // The » itself is left for the next piece to copy.
    da = chiude;
  }
  fuori += QStringView(testo).mid(da);
  return fuori;
}

QString senza_giunzioni(const QString& testo) {
  QString fuori = testo;
  fuori.remove(kUnisci);
  fuori.remove(kSpezza);
  return fuori;
}

}  // namespace forms
