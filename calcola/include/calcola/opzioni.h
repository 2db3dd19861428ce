// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line read into what was asked, with every mistake told in
// Italian: an unknown option, a missing or empty value, an option given twice.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "sistema/risultato.h"

namespace calcola {

struct Opzione {
  QString nome;    // without the dashes
  QString valore;  // what the help shows for the value; empty for a switch
  QString spiegazione;
  bool vuota_ammessa = false;  // an empty value means something (an empty NOME FILE)
};

// What was given: each option's value (a switch's is empty).
struct Opzioni {
  QHash<QString, QString> date;
  // Where each value was given: the argument's index, and where in it the value begins ("--nome=valore").
  struct Posizione {
    qsizetype argomento = 0;
    qsizetype inizio = 0;
  };
  QHash<QString, Posizione> posizioni;
  bool ha(const QString& nome) const { return date.contains(nome); }
  QString valore(const QString& nome, const QString& predefinito = {}) const { return date.value(nome, predefinito); }
};

// `argomenti` without the program's name. "--nome valore" and "--nome=valore"; "-h" for "--help";
// "--" ends the options (the program takes no other argument).
sistema::Risultato<Opzioni> leggi_opzioni(const QStringList& argomenti, const QList<Opzione>& previste);

// The options' lines for the help.
QString elenco_opzioni(const QList<Opzione>& previste);

}  // namespace calcola
