// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report the writing tests start from and expect: its general data, its
// header and a results section, composed by the program's own code; and the
// environment of a child that runs under the fault library; a record as a
// kill leaves it.

#include <QByteArray>
#include <QDir>
#include <QProcessEnvironment>
#include <QStringList>

#include "calc/griglia_tensioni.h"
#include "output/dati_generali.h"
#include "output/report.h"
#include "sistema/aggiunta_file.h"
#include "tests/comune/supporto.h"
#include "tests/fixture/parametri.h"

inline const output::DatiGenerali kDatiDiProva{"rel", "Arch. Gavreno Tolsemi", "Dorveno Falisca", "Distribuzione"};

inline QByteArray intestazione_di_prova() {
  return output::kBom + output::sezione_intestazione(kDatiDiProva);
}

inline QByteArray sezione_di_prova(const calc::ParametriFondazione& p = kUnoUnoUno) {
  return output::sezione_risultati(calc::calcola_tensioni(p).grid);
}

// This environment with `variabili` ("NOME=valore") added: the fault library,
// when given, comes before a sanitizer's runtime, which must not object.
inline QProcessEnvironment ambiente_del_figlio(const QStringList& variabili) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& v : variabili) env.insert(v.section('=', 0, 0), v.section('=', 1));
  const QString asan = env.value("ASAN_OPTIONS");
  env.insert("ASAN_OPTIONS", asan.isEmpty() ? "verify_asan_link_order=0" : asan + ":verify_asan_link_order=0");
  return env;
}

// The record an addition of `aggiunta` to `nome` writes, as a kill right after it leaves it.
inline QByteArray registro_di(const QDir& d, const QString& nome, const QByteArray& aggiunta) {
  auto a = sistema::Aggiunta::inizia(d, nome, &aggiunta);
  if (!a) return "non iniziata: " + a.motivo().toUtf8();
  return leggi_file(d.filePath(nome + sistema::kSuffissoAggiunta));
}  // dropped: cut back and removed
