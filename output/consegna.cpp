#include "output/consegna.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include <QGuiApplication>
#include <QTimer>

#include "output/apertura.h"

namespace output {

struct Consegna::Condivisa {
  std::mutex mutex;
  quint64 ultimo = 0;  // guarded by mutex
  // Asked, and not yet known to the Sportello: apri() may run on any thread. Guarded by mutex.
  std::deque<std::tuple<quint64, Consegna::Esito, std::chrono::milliseconds>> nuove;
  std::deque<std::pair<quint64, bool>> risposte;  // from the requests' threads; guarded by mutex
  Sportello* sportello = nullptr;                 // guarded by mutex; null once the Consegna is gone
};

// Lives on the thread that made the Consegna: holds the requests not yet
// concluded with their timers, and takes the answers of the requests'
// threads. Reached by slot name, so that nothing is handed to Qt on the heap.
class Sportello : public QObject {
  Q_OBJECT
 public:
  explicit Sportello(Consegna::Condivisa* condivisa) : c_(condivisa) {}

 public slots:
  // Takes in the requests asked since the last call, each with its timer.
  void registra() {
    std::deque<std::tuple<quint64, Consegna::Esito, std::chrono::milliseconds>> nuove;
    {
      const std::lock_guard<std::mutex> l(c_->mutex);
      nuove.swap(c_->nuove);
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

  // The answers come after their requests were asked, so registra() first.
  void risposte() {
    registra();
    std::deque<std::pair<quint64, bool>> venute;
    {
      const std::lock_guard<std::mutex> l(c_->mutex);
      venute.swap(c_->risposte);
    }
    for (const auto& [id, ok] : venute) concludi(id, ok ? Risposta::Consegnato : Risposta::Rifiutato);
  }

 private:
  // The first of the answer and the bound wins; the other finds nothing.
  void concludi(quint64 id, Risposta r) {
    const auto it = aperte_.find(id);
    if (it == aperte_.end()) return;  // the late answer of a request already told
    Consegna::Esito esito = std::move(it->second.first);
    it->second.second->deleteLater();
    aperte_.erase(it);
    if (esito) esito(r);
  }

  Consegna::Condivisa* c_;
  std::map<quint64, std::pair<Consegna::Esito, QTimer*>> aperte_;
};

namespace {

std::mutex desktop_mutex;
std::shared_ptr<const Consegna::Desktop> desktop_di_prova;  // guarded by desktop_mutex

bool consegna_al_desktop(const QUrl& url) {
  std::shared_ptr<const Consegna::Desktop> d;
  {
    const std::lock_guard<std::mutex> l(desktop_mutex);
    d = desktop_di_prova;
  }
  if (d) return (*d)(url);
  // The offscreen and minimal platforms have no desktop to hand anything to.
  const QString piattaforma = QGuiApplication::platformName();
  if (piattaforma == QLatin1String("offscreen") || piattaforma == QLatin1String("minimal")) return false;
  return apri_sul_desktop(url);
}

}  // namespace

void Consegna::imposta_desktop(Desktop desktop) {
  const std::lock_guard<std::mutex> l(desktop_mutex);
  desktop_di_prova = desktop ? std::make_shared<const Desktop>(std::move(desktop)) : nullptr;
}

void Consegna::lavora(const std::shared_ptr<Condivisa>& c, quint64 id, const QUrl& url) {
  const bool ok = consegna_al_desktop(url);
  const std::lock_guard<std::mutex> l(c->mutex);
  // Under the lock, a sportello still set is still alive: the destructor
  // clears it before the object goes, and Qt drops what is queued to it then.
  if (!c->sportello) return;
  const bool primo = c->risposte.empty();
  c->risposte.emplace_back(id, ok);
  // One call takes every answer waiting, so one is posted per batch.
  if (primo) QMetaObject::invokeMethod(c->sportello, "risposte", Qt::QueuedConnection);
}

Consegna::Consegna(std::chrono::milliseconds attesa)
    : condivisa_(std::make_shared<Condivisa>()),
      sportello_(std::make_unique<Sportello>(condivisa_.get())),
      attesa_(attesa.count()) {
  condivisa_->sportello = sportello_.get();
}

Consegna::~Consegna() {
  const std::lock_guard<std::mutex> l(condivisa_->mutex);
  condivisa_->sportello = nullptr;
  condivisa_->nuove.clear();
  condivisa_->risposte.clear();
}

void Consegna::apri(const QUrl& url, Esito esito) {
  quint64 id = 0;
  {
    const std::lock_guard<std::mutex> l(condivisa_->mutex);
    id = ++condivisa_->ultimo;
    condivisa_->nuove.emplace_back(id, std::move(esito), attesa());
  }
  // At once on the Sportello's own thread, queued to it from any other.
  QMetaObject::invokeMethod(sportello_.get(), "registra", Qt::AutoConnection);
  // The thread may outlive this object when the hand-off hangs: it holds the shared part.
  std::thread(lavora, condivisa_, id, url).detach();
}

QString testo_attesa(std::chrono::milliseconds attesa) {
  const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(attesa).count();
  if (secondi >= 1) return QStringLiteral("entro %1 %2").arg(secondi).arg(secondi == 1 ? "secondo" : "secondi");
  return QStringLiteral("entro %1 millisecondi").arg(attesa.count());
}

}  // namespace output

#include "consegna.moc"
