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

Scrivano::Scrivano() : primo_(&Scrivano::prepara, this), secondo_(&Scrivano::scrive, this) {}

Scrivano::~Scrivano() {
  {
    const std::lock_guard<std::mutex> l(mutex_);
    fine_ = true;
  }
  segnale_.notify_all();
  primo_.join();  // every job queued runs to its end first
  secondo_.join();
}

void Scrivano::prepara() {
  cedi_al_filo_dell_interfaccia();
  std::unique_lock<std::mutex> l(mutex_);
  for (;;) {
    // The next job is made only once the one before it is on its way to the
    // disk: one picture ahead of the disk, never more.
    segnale_.wait(l, [this] { return (fine_ && lavori_.empty()) || (!lavori_.empty() && !pronto_); });
    if (lavori_.empty()) return;  // the end, and nothing left to do
    auto [prima, fatto, processore] = std::move(lavori_.front());
    lavori_.pop_front();
    in_preparazione_ = true;
    spazio_.notify_all();
    l.unlock();
    lascia_il_processore(processore);
    Lavoro seconda = prima();
    prima = {};  // what the first stage held goes now, not when the next job comes
    l.lock();
    pronto_.emplace(Pronto{std::move(seconda), std::move(fatto), processore});
    in_preparazione_ = false;
    segnale_.notify_all();
  }
}

void Scrivano::scrive() {
  cedi_al_filo_dell_interfaccia();
  const Recapito::Mittente mittente = recapito_.mittente();
  std::unique_lock<std::mutex> l(mutex_);
  for (;;) {
    segnale_.wait(l, [this] { return pronto_ || (fine_ && lavori_.empty() && !in_preparazione_); });
    if (!pronto_) return;  // the end, and the first stage has nothing left
    auto [seconda, fatto, processore] = std::move(*pronto_);
    pronto_.reset();
    in_scrittura_ = true;
    segnale_.notify_all();
    l.unlock();
    lascia_il_processore(processore);
    auto esito = std::make_shared<Consegna_esito>(seconda ? seconda() : Esito{}, std::move(fatto));
    seconda = {};
    l.lock();
    in_scrittura_ = false;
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

void Scrivano::accoda_in_due(Preparazione prima, AllaFine fatto) {
  {
    std::unique_lock<std::mutex> l(mutex_);
    spazio_.wait(l, [this] { return lavori_.size() < kInAttesaMassimi; });
    // Read after any wait for room: the caller may have moved meanwhile.
    lavori_.push_back({std::move(prima), std::move(fatto), processore_attuale()});
  }
  segnale_.notify_all();
}

void Scrivano::accoda(Lavoro lavoro, AllaFine fatto) {
  accoda_in_due([lavoro = std::move(lavoro)]() mutable { return std::move(lavoro); }, std::move(fatto));
}

bool Scrivano::fermo() const {
  return lavori_.empty() && !in_preparazione_ && !pronto_ && !in_scrittura_;
}

void Scrivano::attendi() {
  {
    std::unique_lock<std::mutex> l(mutex_);
    terminato_.wait(l, [this] { return fermo(); });
  }
  recapito_.recapita_ora();
}

bool Scrivano::occupato() const {
  const std::lock_guard<std::mutex> l(mutex_);
  return !fermo() || da_consegnare_ > 0;
}

}  // namespace sistema
