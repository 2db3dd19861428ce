// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A series of cases written as one unit, as the windows write one run: the
// last case's picture written first beside "intelaiata.jpg" (what refuses it
// stops the series before the report is touched), then every results section
// under one hold of the report's lock (after its header, unless adding), and
// the picture in its place once the report holds its case: the last case
// written, whatever stops the series. Every case has been checked
// (verifica()) before this starts; a series without any is not written.
// Memory does not grow with the number of cases. Needs a QGuiApplication (the diagram's fonts).

#include <cstddef>
#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "esecuzione/composizione.h"
#include "esecuzione/luogo.h"
#include "output/dati_generali.h"

namespace esecuzione {

struct Serie {
  output::DatiGenerali dati;
  std::size_t casi = 0;
  Composizione::Parametri parametri;
  bool aggiungi = false;  // to the report as it is; otherwise a new header starts it
};

// What the front end does beside the series, on the thread that runs it unless said.
struct AccantoAllaSerie {
  std::function<bool()> interrotta;    // whether a stop was asked; on any thread
  std::function<void()> alla_fermata;  // once, when the series stops for it
  std::function<void(std::size_t scritti)> passo;
  // A table written as the cases are: each case's rows (on any thread), then
  // handed over in the cases' order. Empty: no table.
  Composizione::Righe righe;
  std::function<void(const QByteArray& righe)> aggiungi_righe;
};

struct FineDellaSerie {
  enum class Come {
    Scritta,     // `scritti` cases written; `errore` says what of the picture failed, if any
    Interrotta,  // stopped before the first case: the report and the picture as they were
    NonScritta,  // the report as it was, or cut back; the picture as it was
  };
  Come come = Come::Scritta;
  std::size_t scritti = 0;
  QString errore;
  QStringList notizie;  // what the windows' status bar would say
};

FineDellaSerie esegui(const Serie& serie, const Luogo& luogo, const AccantoAllaSerie& accanto);

}  // namespace esecuzione
