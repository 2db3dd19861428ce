#include "sistema/consegna.h"

#include <memory>
#include <mutex>
#include <thread>

#include <QGuiApplication>
#include <QTimer>

#include "sistema/apertura.h"
#include "sistema/priorita.h"

namespace sistema {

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

Consegna::Consegna(std::chrono::milliseconds attesa) : attesa_(attesa.count()) {}

Consegna::~Consegna() = default;

void Consegna::apri(const QUrl& url, AllaRisposta risposta) {
  const quint64 id = ++ultimo_;
  // Registered before the request's thread starts, through the same relay as
  // its answer: the answer always finds it registered.
  recapito_.invia([this, id, risposta = std::move(risposta), attesa = attesa()]() mutable {
    registra(id, std::move(risposta), attesa);
  });
  // The thread may outlive this object when the hand-off hangs: it holds only the relay's sender.
  avviatore_.avvia([mittente = recapito_.mittente(), this, id, url] {
    cedi_nella_consegna();
    const bool ok = consegna_al_desktop(url);
    mittente.invia([this, id, ok] { concludi(id, ok ? Risposta::Consegnato : Risposta::Rifiutato); });
  });
}

void Consegna::registra(quint64 id, AllaRisposta risposta, std::chrono::milliseconds attesa) {
  auto* timer = new QTimer(&contesto_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);  // a coarse one may end the bound 5 % early
  QObject::connect(timer, &QTimer::timeout, &contesto_, [this, id] { concludi(id, Risposta::SenzaRisposta); });
  aperte_[id] = {std::move(risposta), timer};
  timer->start(attesa);
}

// The first of the answer and the bound wins; the other finds nothing.
void Consegna::concludi(quint64 id, Risposta r) {
  const auto it = aperte_.find(id);
  if (it == aperte_.end()) return;  // the late answer of a request already told
  AllaRisposta risposta = std::move(it->second.risposta);
  it->second.timer->deleteLater();
  aperte_.erase(it);
  if (risposta) risposta(r);
}

QString testo_attesa(std::chrono::milliseconds attesa) {
  const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(attesa).count();
  if (secondi >= 1) return QStringLiteral("entro %1 %2").arg(secondi).arg(secondi == 1 ? "secondo" : "secondi");
  return QStringLiteral("entro %1 millisecondi").arg(attesa.count());
}

}  // namespace sistema
