// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A series' cases composed on every processor, a block at a time, and handed
// over in the cases' order: while the writer (the thread that made it)
// appends one block, the next is being composed. Each case's grid is
// computed once, for its results section and its rows of a table. Memory
// holds two blocks, whatever the series' length; the bytes are those of one
// thread composing case after case.

#include <cstddef>
#include <functional>
#include <future>
#include <vector>

#include <QByteArray>

#include "calc/griglia_tensioni.h"

namespace esecuzione {

class Composizione {
 public:
  struct Pezzo {
    QByteArray sezione;
    QByteArray righe;  // of the table, when there is one
  };
  // Case `k` (from 0), on any thread.
  using Parametri = std::function<calc::ParametriFondazione(std::size_t k)>;
  // The rows of a table of case `k`, from its grid, on any thread; empty: no table.
  using Righe = std::function<QByteArray(std::size_t k, const calc::StressGrid& g)>;

  Composizione(std::size_t quanti, Parametri parametri, Righe righe);
  ~Composizione();
  Composizione(const Composizione&) = delete;
  Composizione& operator=(const Composizione&) = delete;

  // Case `i` (from 0, one after another): waits for its block, and starts the next one's.
  const Pezzo& pezzo(std::size_t i);

  // About 10 MB of sections and rows: two blocks keep memory bounded however many processors there are.
  static constexpr std::size_t kBlocco = 256;

 private:
  // Each block's pieces are written by its workers only, each its own range,
  // and read by the writer only after every worker's future is ready.
  struct Blocco {
    std::size_t da = 0;
    std::vector<Pezzo> pezzi;
    std::vector<std::future<void>> lavori;
  };

  void avvia(Blocco& b, std::size_t da);
  static void aspetta(Blocco& b);

  const std::size_t quanti_;
  const Parametri parametri_;
  const Righe righe_;
  const int fili_;
  Blocco blocchi_[2];  // the writer's thread only, but for the pieces, as above
};

}  // namespace esecuzione
