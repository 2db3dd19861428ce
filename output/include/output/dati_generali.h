// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The general data of a report, as confirmed in their window.

#include <QString>

namespace output {

struct DatiGenerali {
  QString nome;  // NOME FILE: the report is "<nome>.html"
  QString calcolista;
  QString ditta;
  QString oggetto;
};

// What the general data window holds when it opens.
inline const DatiGenerali kDatiIniziali{
    QString(), QStringLiteral("Arch. Gavreno Tolsemi"),
    QStringLiteral("Dorveno Falisca residente a Valtorbia, via Serrena 35"),
    QStringLiteral("Distribuzione delle tensioni sotto il piano di posa delle fondazioni")};

}  // namespace output
