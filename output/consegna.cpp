#include "output/consegna.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimer>

#ifdef Q_OS_WIN
#include <objbase.h>
#endif

namespace output {

namespace {

struct Richiesta {
  QUrl url;
  Consegna::Esito esito;  // touched on the asking thread only
  bool concluso = false;  // likewise
};

}  // namespace

struct Consegna::Coda {
  std::mutex mutex;
  std::condition_variable segnale;
  std::deque<std::pair<std::shared_ptr<Richiesta>, QObject*>> richieste;
  bool fine = false;
};

namespace {

void concludi(const std::shared_ptr<Richiesta>& r, Risposta risposta) {
  if (r->concluso) return;
  r->concluso = true;
  if (r->esito) r->esito(risposta);
}

}  // namespace

// The worker outlives the Consegna when a hand-off hangs: it owns the queue.
void Consegna::lavora(std::shared_ptr<Coda> coda) {
#ifdef Q_OS_WIN
  // ShellExecute wants a single-threaded apartment on the calling thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
#endif
  for (;;) {
    std::unique_lock<std::mutex> l(coda->mutex);
    coda->segnale.wait(l, [&] { return coda->fine || !coda->richieste.empty(); });
    if (coda->fine) break;
    auto [richiesta, contesto] = std::move(coda->richieste.front());
    coda->richieste.pop_front();
    l.unlock();
    const bool ok = QDesktopServices::openUrl(richiesta->url);
    l.lock();
    // Under the lock, `fine` unset means the context is still alive: the
    // destructor sets it before the context goes.
    if (coda->fine) break;
    QMetaObject::invokeMethod(
        contesto, [richiesta, ok] { concludi(richiesta, ok ? Risposta::Consegnato : Risposta::Rifiutato); },
        Qt::QueuedConnection);
  }
#ifdef Q_OS_WIN
  if (SUCCEEDED(com)) CoUninitialize();
#endif
}

Consegna::Consegna(std::chrono::milliseconds attesa)
    : coda_(std::make_shared<Coda>()), contesto_(std::make_unique<QObject>()), attesa_(attesa) {
  std::thread(lavora, coda_).detach();
}

Consegna::~Consegna() {
  {
    const std::lock_guard<std::mutex> l(coda_->mutex);
    coda_->fine = true;
    coda_->richieste.clear();
  }
  coda_->segnale.notify_all();
  contesto_.reset();  // before a late answer can reach it
}

void Consegna::apri(const QUrl& url, Esito esito) {
  auto r = std::make_shared<Richiesta>();
  r->url = url;
  r->esito = std::move(esito);
  QTimer::singleShot(attesa_, contesto_.get(), [r] { concludi(r, Risposta::SenzaRisposta); });
  {
    const std::lock_guard<std::mutex> l(coda_->mutex);
    coda_->richieste.emplace_back(r, contesto_.get());
  }
  coda_->segnale.notify_one();
}

QString testo_attesa(std::chrono::milliseconds attesa) {
  const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(attesa).count();
  if (secondi >= 1) return QStringLiteral("entro %1 %2").arg(secondi).arg(secondi == 1 ? "secondo" : "secondi");
  return QStringLiteral("entro %1 millisecondi").arg(attesa.count());
}

}  // namespace output
