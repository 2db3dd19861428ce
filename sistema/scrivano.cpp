#include "sistema/scrivano.h"

#include <memory>
#include <utility>

#include <QtGlobal>

#include "sistema/priorita.h"

namespace sistema {

namespace {

// A job's outcome on its way back. Dropped without being handed over (the
// Scrivano went first), a failure the user would have read goes to the
// standard error, so it is not lost without a word.
struct Consegna_esito {
  Consegna_esito(Esito e, AllaFine f) : esito(std::move(e)), fatto(std::move(f)) {}
  Consegna_esito(const Consegna_esito&) = delete;
  Consegna_esito& operator=(const Consegna_esito&) = delete;
  Esito esito;
  AllaFine fatto;
  bool consegnato = false;
  ~Consegna_esito() {
    if (!consegnato && !esito.ok()) qWarning("%s", qUtf8Printable(esito.errore));
  }
};

}  // namespace

Scrivano::Scrivano() : filo_(&Scrivano::lavora, this) {}

Scrivano::~Scrivano() {
  {
    const std::lock_guard<std::mutex> l(mutex_);
    fine_ = true;
  }
  segnale_.notify_all();
  filo_.join();  // every job queued runs to its end first
}

void Scrivano::lavora() {
  cedi_al_filo_dell_interfaccia();
  const Recapito::Mittente mittente = recapito_.mittente();
  std::unique_lock<std::mutex> l(mutex_);
  for (;;) {
    segnale_.wait(l, [this] { return fine_ || !lavori_.empty(); });
    if (lavori_.empty()) return;  // the end, and nothing left to do
    auto [lavoro, fatto, processore] = std::move(lavori_.front());
    lavori_.pop_front();
    in_corso_ = true;
    spazio_.notify_all();
    l.unlock();
    lascia_il_processore(processore);
    auto esito = std::make_shared<Consegna_esito>(lavoro(), std::move(fatto));
    l.lock();
    in_corso_ = false;
    ++da_consegnare_;
    // Sent under the lock, so that attendi() finds it queued once it sees the job done.
    mittente.invia([this, esito] {
      {
        const std::lock_guard<std::mutex> g(mutex_);
        --da_consegnare_;
      }
      esito->consegnato = true;
      if (esito->fatto) esito->fatto(esito->esito);
    });
    terminato_.notify_all();
  }
}

void Scrivano::accoda(Lavoro lavoro, AllaFine fatto) {
  {
    std::unique_lock<std::mutex> l(mutex_);
    spazio_.wait(l, [this] { return lavori_.size() < kInAttesaMassimi; });
    // Read after any wait for room: the caller may have moved meanwhile.
    lavori_.push_back({std::move(lavoro), std::move(fatto), processore_attuale()});
  }
  segnale_.notify_one();
}

void Scrivano::attendi() {
  {
    std::unique_lock<std::mutex> l(mutex_);
    terminato_.wait(l, [this] { return lavori_.empty() && !in_corso_; });
  }
  recapito_.recapita_ora();
}

bool Scrivano::occupato() const {
  const std::lock_guard<std::mutex> l(mutex_);
  return in_corso_ || !lavori_.empty() || da_consegnare_ > 0;
}

}  // namespace sistema
