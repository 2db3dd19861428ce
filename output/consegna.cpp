#include "output/consegna.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <QDesktopServices>
#include <QTimer>

#ifdef Q_OS_WIN
#include <objbase.h>
#endif

namespace output {

// Lives on the asking thread: holds the requests not yet concluded, takes the
// worker's answers (queued to it by name) and the timers' expiries.
class Sportello : public QObject {
  Q_OBJECT
 public:
  quint64 nuova(Consegna::Esito esito, std::chrono::milliseconds attesa) {
    const quint64 id = ++ultimo_;
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] { concludi(id, Risposta::SenzaRisposta); });
    aperte_[id] = {std::move(esito), timer};
    timer->start(attesa);
    return id;
  }

 public slots:
  void risposta(quint64 id, bool ok) { concludi(id, ok ? Risposta::Consegnato : Risposta::Rifiutato); }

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

  quint64 ultimo_ = 0;
  std::map<quint64, std::pair<Consegna::Esito, QTimer*>> aperte_;
};

struct Consegna::Coda {
  std::mutex mutex;
  std::condition_variable segnale;
  std::deque<std::pair<quint64, QUrl>> richieste;
  Sportello* sportello = nullptr;  // null once the Consegna is gone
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
    : coda_(std::make_shared<Coda>()), sportello_(std::make_unique<Sportello>()), attesa_(attesa) {
  coda_->sportello = sportello_.get();
  std::thread(lavora, coda_).detach();
}

Consegna::~Consegna() {
  {
    const std::lock_guard<std::mutex> l(coda_->mutex);
    coda_->sportello = nullptr;
    coda_->richieste.clear();
  }
  coda_->segnale.notify_all();
}

void Consegna::apri(const QUrl& url, Esito esito) {
  const quint64 id = sportello_->nuova(std::move(esito), attesa_);
  {
    const std::lock_guard<std::mutex> l(coda_->mutex);
    coda_->richieste.emplace_back(id, url);
  }
  coda_->segnale.notify_one();
}

QString testo_attesa(std::chrono::milliseconds attesa) {
  const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(attesa).count();
  if (secondi >= 1) return QStringLiteral("entro %1 %2").arg(secondi).arg(secondi == 1 ? "secondo" : "secondi");
  return QStringLiteral("entro %1 millisecondi").arg(attesa.count());
}

}  // namespace output

#include "consegna.moc"
