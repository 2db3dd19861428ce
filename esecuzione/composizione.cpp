// SPDX-License-Identifier: GPL-3.0-or-later
#include "esecuzione/composizione.h"

#include <QThread>

#include <algorithm>
#include <utility>

#include "output/report.h"

namespace esecuzione {

// Computes the cases' report sections and table rows ahead of the reader, in two blocks used in
// turn: while one is read, async tasks fill the other. Call pezzo with indexes rising one by one
// from 0, since only a block's first index waits for it and starts the next. That start overwrites
// the block before, ending references into it.
Composizione::Composizione(std::size_t quanti, Parametri parametri, Righe righe)
    : quanti_(quanti),
      parametri_(std::move(parametri)),
      righe_(std::move(righe)),
      fili_(std::max(1, QThread::idealThreadCount())) {
  if (quanti_ > 0) avvia(blocchi_[0], 0);
}

Composizione::~Composizione() {
  for (Blocco& b : blocchi_) aspetta(b);
}

const Composizione::Pezzo& Composizione::pezzo(std::size_t i) {
  Blocco& b = blocchi_[(i / kBlocco) % 2];
  if (i % kBlocco == 0) {
    aspetta(b);
    Blocco& dopo = blocchi_[(i / kBlocco + 1) % 2];
    if (i + kBlocco < quanti_) avvia(dopo, i + kBlocco);
  }
  return b.pezzi[i - b.da];
}

void Composizione::avvia(Blocco& b, std::size_t da) {
  b.da = da;
  const std::size_t a = std::min(quanti_, da + kBlocco);
  b.pezzi.assign(a - da, {});
  const auto fili = static_cast<std::size_t>(fili_);
  // Rounded up, so it is never 0 and at most `fili` tasks start: a block of 64 on 6 threads would
  // give 11 each and 9 to the last.
  const std::size_t per_filo = (kBlocco + fili - 1) / fili;
  for (std::size_t inizio = da; inizio < a; inizio += per_filo) {
    const std::size_t fine = std::min(a, inizio + per_filo);
    b.lavori.push_back(std::async(std::launch::async, [this, &b, inizio, fine] {
      for (std::size_t k = inizio; k < fine; ++k) {
        // A case already checked: its grid, once, for its section and its rows.
        const calc::StressGrid g = calc::calcola_tensioni(parametri_(k)).grid;
        Pezzo& p = b.pezzi[k - b.da];
        p.sezione = output::sezione_risultati(g);
        if (righe_) p.righe = righe_(k, g);
      }
    }));
  }
}

void Composizione::aspetta(Blocco& b) {
  // get() also rethrows here what a task threw.
  for (std::future<void>& l : b.lavori) l.get();
  b.lavori.clear();
}

}  // namespace esecuzione
