#include "output/scrivano.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include <QMetaObject>

namespace output {

struct Scrivano::Coda {
  std::mutex mutex;
  std::condition_variable segnale;    // a job queued, or the end
  std::condition_variable terminato;  // a job done
  std::condition_variable spazio;     // a job taken from the queue
  std::deque<std::pair<Lavoro, Fatto>> lavori;
  std::deque<std::pair<Esito, Fatto>> esiti;  // done, not yet handed back
  bool in_corso = false;
  bool fine = false;
  Ricevuta* ricevuta = nullptr;
};

// Lives on the queuing thread: hands the outcomes back there, in order.
class Ricevuta : public QObject {
  Q_OBJECT
 public:
  explicit Ricevuta(Scrivano::Coda* coda) : coda_(coda) {}

 public slots:
  void consegna() {
    for (;;) {
      std::pair<Esito, Scrivano::Fatto> esito;
      {
        const std::lock_guard<std::mutex> l(coda_->mutex);
        if (coda_->esiti.empty()) return;
        esito = std::move(coda_->esiti.front());
        coda_->esiti.pop_front();
      }
      if (esito.second) esito.second(esito.first);
    }
  }

 private:
  Scrivano::Coda* coda_;
};

void Scrivano::lavora() {
  Coda* coda = coda_.get();
  std::unique_lock<std::mutex> l(coda->mutex);
  for (;;) {
    coda->segnale.wait(l, [&] { return coda->fine || !coda->lavori.empty(); });
    if (coda->lavori.empty()) return;  // the end, and nothing left to do
    auto [lavoro, fatto] = std::move(coda->lavori.front());
    coda->lavori.pop_front();
    coda->in_corso = true;
    coda->spazio.notify_all();
    l.unlock();
    Esito esito = lavoro();
    l.lock();
    coda->in_corso = false;
    const bool primo = coda->esiti.empty();
    coda->esiti.emplace_back(std::move(esito), std::move(fatto));
    // One call hands back every outcome waiting, so one is posted per batch.
    if (primo && !coda->fine) QMetaObject::invokeMethod(coda->ricevuta, "consegna", Qt::QueuedConnection);
    coda->terminato.notify_all();
  }
}

Scrivano::Scrivano() : coda_(std::make_unique<Coda>()), ricevuta_(std::make_unique<Ricevuta>(coda_.get())) {
  coda_->ricevuta = ricevuta_.get();
  filo_ = std::thread(&Scrivano::lavora, this);
}

Scrivano::~Scrivano() {
  {
    const std::lock_guard<std::mutex> l(coda_->mutex);
    coda_->fine = true;
  }
  coda_->segnale.notify_all();
  filo_.join();  // every job queued runs to its end first
  // Nobody is left to tell: a failure the user would have read goes to the
  // standard error, so it is not lost without a word.
  for (const auto& [esito, fatto] : coda_->esiti)
    if (!esito.ok()) qWarning("%s", qUtf8Printable(esito.errore));
  coda_->esiti.clear();
}

void Scrivano::accoda(Lavoro lavoro, Fatto fatto) {
  {
    std::unique_lock<std::mutex> l(coda_->mutex);
    coda_->spazio.wait(l, [this] { return coda_->lavori.size() < kInAttesaMassimi; });
    coda_->lavori.emplace_back(std::move(lavoro), std::move(fatto));
  }
  coda_->segnale.notify_one();
}

void Scrivano::attendi() {
  {
    std::unique_lock<std::mutex> l(coda_->mutex);
    coda_->terminato.wait(l, [&] { return coda_->lavori.empty() && !coda_->in_corso; });
  }
  ricevuta_->consegna();
}

bool Scrivano::occupato() const {
  const std::lock_guard<std::mutex> l(coda_->mutex);
  return coda_->in_corso || !coda_->lavori.empty() || !coda_->esiti.empty();
}

}  // namespace output

#include "scrivano.moc"
