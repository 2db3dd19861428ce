// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/tele.h"

#include <vector>

#include "output/memoria_tela.h"
#include "sistema/chiave.h"

namespace output {

// Recycles picture memory through one locked list: prendi takes a block from it or allocates one,
// and the clean-up function given to QImage puts it back. The Tele and those pictures share
// ownership of the list, so it lasts until the last of them goes.
struct Tele::Riserva {
  sistema::Chiave mutex;
  std::vector<void*> libere GUARDATO_DA(mutex);
  ~Riserva() {
    for (void* m : libere) libera_tela(m);
  }
};

namespace {

struct Restituzione {
  void* memoria;
  std::shared_ptr<Tele::Riserva> riserva;
};

void restituisci(void* informazione) {
  auto* r = static_cast<Restituzione*>(informazione);
  void* da_liberare = r->memoria;
  {
    const sistema::Chiuso l(r->riserva->mutex);
    // With two blocks already kept, a third coming back is freed instead, after the lock is
    // released.
    if (r->riserva->libere.size() < std::size_t{Tele::kTenute}) {
      r->riserva->libere.push_back(r->memoria);
      da_liberare = nullptr;
    }
  }
  if (da_liberare) libera_tela(da_liberare);
  // May drop the last share of the Riserva and destroy its mutex, so the lock must have ended.
  delete r;
}

}  // namespace

Tele::Tele() : riserva_(std::make_shared<Riserva>()) {}
Tele::~Tele() = default;

QImage Tele::prendi() {
  void* m = nullptr;
  {
    const sistema::Chiuso l(riserva_->mutex);
    if (!riserva_->libere.empty()) {
      m = riserva_->libere.back();
      riserva_->libere.pop_back();
    }
  }
  if (!m) m = nuova_tela();
  if (!m) return QImage(BB, HH, QImage::Format_RGB32);
  return QImage(static_cast<uchar*>(m), BB, HH, qsizetype{BB} * 4, QImage::Format_RGB32, restituisci,
                new Restituzione{m, riserva_});
}

}  // namespace output
