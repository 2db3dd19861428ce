#include "output/consegna.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include <QDesktopServices>
#include <QTimer>

#ifdef Q_OS_WIN
#include <objbase.h>
#endif

namespace output {

struct Consegna::Coda {
  std::mutex mutex;
  std::condition_variable segnale;
  std::deque<std::pair<quint64, QUrl>> richieste;
  // Asked, and not yet known to the Sportello: apri() may run on any thread.
  std::deque<std::tuple<quint64, Consegna::Esito, std::chrono::milliseconds>> nuove;
  quint64 ultimo = 0;
  Sportello* sportello = nullptr;  // null once the Consegna is gone
};

// Lives on the thread that made the Consegna: holds the requests not yet
// concluded, takes the worker's answers (queued to it by name) and the
// timers' expiries.
class Sportello : public QObject {
  Q_OBJECT
 public:
  explicit Sportello(Consegna::Coda* coda) : coda_(coda) {}

 public slots:
  // Takes in the requests asked since the last call, each with its timer.
  void registra() {
    std::deque<std::tuple<quint64, Consegna::Esito, std::chrono::milliseconds>> nuove;
    {
      const std::lock_guard<std::mutex> l(coda_->mutex);
      nuove.swap(coda_->nuove);
    }
    for (auto& [id, esito, attesa] : nuove) {
      auto* timer = new QTimer(this);
      timer->setSingleShot(true);
      const quint64 chi = id;
      connect(timer, &QTimer::timeout, this, [this, chi] { concludi(chi, Risposta::SenzaRisposta); });
      aperte_[id] = {std::move(esito), timer};
      timer->start(attesa);
    }
  }

  void risposta(quint64 id, bool ok) {
    registra();  // the answer may come before the call that registers its request
    concludi(id, ok ? Risposta::Consegnato : Risposta::Rifiutato);
  }

 private:
  // The first of the answer and the bound wins; the other finds nothing.
  void concludi(quint64 id, Risposta r) {
    const auto it = aperte_.find(id);
    if (it == aperte_.end()) return;
    Consegna::Esito esito = std::move(it->second.first);
    it->second.second->deleteLater();
    aperte_.erase(it);
    if (esito) esito(r);
  }

  Consegna::Coda* coda_;
  std::map<quint64, std::pair<Consegna::Esito, QTimer*>> aperte_;
};

// The worker outlives the Consegna when a hand-off hangs: it owns the queue.
void Consegna::lavora(std::shared_ptr<Coda> coda) {
#ifdef Q_OS_WIN
  // ShellExecute wants a single-threaded apartment on the calling thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
#endif
  for (;;) {
    std::unique_lock<std::mutex> l(coda->mutex);
    coda->segnale.wait(l, [&] { return !coda->sportello || !coda->richieste.empty(); });
    if (!coda->sportello) break;
    const auto [id, url] = coda->richieste.front();
    coda->richieste.pop_front();
    l.unlock();
    const bool ok = QDesktopServices::openUrl(url);
    l.lock();
    // Under the lock, a sportello still set is still alive: the destructor
    // clears it before the object goes.
    if (!coda->sportello) break;
    QMetaObject::invokeMethod(coda->sportello, "risposta", Qt::QueuedConnection, Q_ARG(quint64, id), Q_ARG(bool, ok));
  }
#ifdef Q_OS_WIN
  if (SUCCEEDED(com)) CoUninitialize();
#endif
}

Consegna::Consegna(std::chrono::milliseconds attesa)
    : coda_(std::make_shared<Coda>()), sportello_(std::make_unique<Sportello>(coda_.get())), attesa_(attesa.count()) {
  coda_->sportello = sportello_.get();
  std::thread(lavora, coda_).detach();
}

Consegna::~Consegna() {
  {
    const std::lock_guard<std::mutex> l(coda_->mutex);
    coda_->sportello = nullptr;
    coda_->richieste.clear();
    coda_->nuove.clear();
  }
  coda_->segnale.notify_all();
}

void Consegna::apri(const QUrl& url, Esito esito) {
  {
    const std::lock_guard<std::mutex> l(coda_->mutex);
    const quint64 id = ++coda_->ultimo;
    coda_->nuove.emplace_back(id, std::move(esito), attesa());
    coda_->richieste.emplace_back(id, url);
  }
  coda_->segnale.notify_one();
  // At once on the Sportello's own thread, queued to it from any other.
  QMetaObject::invokeMethod(sportello_.get(), "registra", Qt::AutoConnection);
}

QString testo_attesa(std::chrono::milliseconds attesa) {
  const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(attesa).count();
  if (secondi >= 1) return QStringLiteral("entro %1 %2").arg(secondi).arg(secondi == 1 ? "secondo" : "secondi");
  return QStringLiteral("entro %1 millisecondi").arg(attesa.count());
}

}  // namespace output

#include "consegna.moc"
