// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures to paint the diagram on, kept from run to run. A picture is 1.4 MB:
// memory that large comes new from the system, and painting on it then takes a
// page fault for each 4 KB of it, every run. Kept memory is mapped once (its
// platform halves: memoria_tela.h).
// Speed only: without it each run's 1.4 MB picture comes new from the system
// and painting it takes some 350 page faults (bench/README.md, "Where the time goes").

#include <memory>

#include <QImage>

namespace output {

class Tele {
 public:
  Tele();
  ~Tele();
  Tele(const Tele&) = delete;
  Tele& operator=(const Tele&) = delete;

  // A BB x HH RGB32 picture whose pixels are what an earlier use left. Its
  // memory comes back here when its last copy goes, whichever thread holds it;
  // the pictures outlive the Tele safely. Any thread.
  QImage prendi();

  // Memory kept for later pictures once theirs have gone: a run being encoded
  // while the next is painted needs two.
  static constexpr int kTenute = 2;

  struct Riserva;  // the memory kept, shared with the pictures that will give theirs back

 private:
  std::shared_ptr<Riserva> riserva_;
};

}  // namespace output
