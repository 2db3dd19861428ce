// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/scrivano.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QtGlobal>

#include "sistema/priorita.h"

namespace sistema {

namespace {

// A job's outcome on its way back. Dropped without being handed over (the
// Scrivano went first), a failure the user would have read goes to the
// standard error, so it is not lost without a word.
struct EsitoDaConsegnare {
  EsitoDaConsegnare(Esito e, AllaFine f) : esito(std::move(e)), fatto(std::move(f)) {}
  EsitoDaConsegnare(const EsitoDaConsegnare&) = delete;
  EsitoDaConsegnare& operator=(const EsitoDaConsegnare&) = delete;
  Esito esito;
  AllaFine fatto;
  bool consegnato = false;
  ~EsitoDaConsegnare() {
    if (!consegnato && !esito.ok()) qWarning("%s", qUtf8Printable(esito.errore));
  }
};

// Runs what it is given when its event comes, on the thread it was made on.
class Campanello : public QObject {
 public:
  explicit Campanello(std::function<void(std::uint64_t)> suona) : suona_(std::move(suona)) {}
  static inline const QEvent::Type kSuona = static_cast<QEvent::Type>(QEvent::registerEventType());
  struct Evento : QEvent {
    explicit Evento(std::uint64_t n) : QEvent(kSuona), numero(n) {}
    std::uint64_t numero;
  };
  bool event(QEvent* e) override {
    if (e->type() != kSuona) return QObject::event(e);
    suona_(static_cast<Evento*>(e)->numero);
    return true;
  }

 private:
  std::function<void(std::uint64_t)> suona_;
};

// Qt posts a widget's repaint at Qt::LowEventPriority: an event posted lower
// comes after every repaint pending when the loop delivers it.
constexpr int kDopoIRidisegni = Qt::LowEventPriority - 1;

}  // namespace

Scrivano::Scrivano()
    : campanello_(std::make_unique<Campanello>([this](std::uint64_t numero) {
        {
          Chiuso l(mutex_);
          partiti_ = std::max(partiti_, numero);
        }
        segnale_.notify_all();
      })),
      primo_(&Scrivano::prepara, this),
      secondo_(&Scrivano::scrive, this) {}

Scrivano::~Scrivano() {
  {
    Chiuso l(mutex_);
    fine_ = true;
  }
  segnale_.notify_all();
  primo_.join();  // every job queued runs to its end first
  secondo_.join();
}

void Scrivano::lascia_partire_tutti() {
  partiti_ = numerati_;
}

void Scrivano::prepara() {
  cedi_al_filo_dell_interfaccia();
  Chiuso l(mutex_);
  for (;;) {
    // The next job is made only once the one before it is on its way to the
    // disk: one picture ahead of the disk, never more.
    while (!((fine_ && lavori_.empty()) || (!lavori_.empty() && !pronto_))) l.attendi(segnale_);
    if (lavori_.empty()) return;  // the end, and nothing left to do
    auto [prima, fatto, processore, numero] = std::move(lavori_.front());
    lavori_.pop_front();
    in_preparazione_ = true;
    spazio_.notify_all();
    const auto fino = std::chrono::steady_clock::now() + kAttesaMassima;
    while (!(fine_ || partiti_ >= numero) && l.attendi_fino(segnale_, fino)) {
    }
    l.lascia();
    lascia_il_processore(processore);
    Lavoro seconda = prima();
    prima = {};  // what the first stage held goes now, not when the next job comes
    l.riprendi();
    pronto_.emplace(Pronto{std::move(seconda), std::move(fatto), processore});
    in_preparazione_ = false;
    segnale_.notify_all();
  }
}

void Scrivano::scrive() {
  cedi_al_filo_dell_interfaccia();
  const Recapito::Mittente mittente = recapito_.mittente();
  Chiuso l(mutex_);
  for (;;) {
    while (!(pronto_ || (fine_ && lavori_.empty() && !in_preparazione_))) l.attendi(segnale_);
    if (!pronto_) return;  // the end, and the first stage has nothing left
    auto [seconda, fatto, processore] = std::move(*pronto_);
    pronto_.reset();
    in_scrittura_ = true;
    segnale_.notify_all();
    l.lascia();
    lascia_il_processore(processore);
    auto esito = std::make_shared<EsitoDaConsegnare>(seconda ? seconda() : Esito{}, std::move(fatto));
    seconda = {};
    l.riprendi();
    in_scrittura_ = false;
    // Sent under the lock, so that attendi() finds it queued once it sees the job done.
    mittente.invia([esito] {
      esito->consegnato = true;
      if (esito->fatto) esito->fatto(esito->esito);
    });
    terminato_.notify_all();
  }
}

void Scrivano::accoda_in_due(Preparazione prima, AllaFine fatto, Avvio avvio) {
  const bool attende = avvio == Avvio::DopoLaRisposta && processori_consentiti() <= 2;
  std::uint64_t numero = 0;
  {
    Chiuso l(mutex_);
    // The jobs before this one go now: the window has moved on to a later
    // click, and this thread may be about to wait for room.
    lascia_partire_tutti();
    segnale_.notify_all();
    while (lavori_.size() >= kInAttesaMassimi) l.attendi(spazio_);
    if (attende) numero = ++numerati_;
    // Read after any wait for room: the caller may have moved meanwhile.
    lavori_.push_back({std::move(prima), std::move(fatto), processore_attuale(), numero});
  }
  segnale_.notify_all();
  if (attende) QCoreApplication::postEvent(campanello_.get(), new Campanello::Evento(numero), kDopoIRidisegni);
}

void Scrivano::accoda(Lavoro lavoro, AllaFine fatto) {
  accoda_in_due([lavoro = std::move(lavoro)]() mutable { return std::move(lavoro); }, std::move(fatto));
}

bool Scrivano::fermo() const {
  return lavori_.empty() && !in_preparazione_ && !pronto_ && !in_scrittura_;
}

void Scrivano::attendi() {
  {
    Chiuso l(mutex_);
    lascia_partire_tutti();
    segnale_.notify_all();
    while (!fermo()) l.attendi(terminato_);
  }
  recapito_.recapita_ora();
}

}  // namespace sistema
