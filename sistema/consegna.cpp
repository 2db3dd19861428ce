// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/consegna.h"

#include <thread>

#include <QGuiApplication>
#include <QTimer>

#include "sistema/apertura.h"
#include "sistema/priorita.h"

namespace sistema {

// The platform is known once, here on the owner's thread: a hand-off may still be
// running while the application is being destroyed.
Consegna::Consegna(std::chrono::milliseconds attesa)
    : attesa_(attesa.count()),
      // The offscreen and minimal platforms have no desktop to hand anything to.
      senza_desktop_(QGuiApplication::platformName() == QLatin1String("offscreen") ||
                     QGuiApplication::platformName() == QLatin1String("minimal")) {}

Consegna::~Consegna() {
  finendo_ = true;
  aperte_.clear();  // their timers go with contesto_
  recapito_.recapita_ora();
}

void Consegna::apri(const QUrl& url, AllaRisposta risposta) {
  const quint64 id = ++ultimo_;
  // Registered before it is started, on the thread its answer comes to: the
  // answer always finds it registered.
  recapito_.invia([this, id, url, risposta = std::move(risposta), attesa = attesa()]() mutable {
    registra(id, std::move(risposta), attesa);
    avvia(id, url);
  });
}

void Consegna::avvia(quint64 id, const QUrl& url) {
  // What answers may outlive this object (a hand-off that hangs): it holds
  // only the relay's sender, which does nothing once the relay is gone.
  auto rispondi = [mittente = recapito_.mittente(), this, id](bool ok) {
    mittente.invia([this, id, ok] { concludi(id, ok ? Risposta::Consegnato : Risposta::Rifiutato); });
  };
  if (desktop_) {
    // A test's desktop may block: a thread of the request's own.
    std::thread([d = desktop_, url, rispondi] {
      cedi_nella_consegna();
      rispondi(d(url));
    }).detach();
  } else if (senza_desktop_) {
    rispondi(false);
  } else {
    // Told before this object's own bound, so that an opener still running
    // (it runs what it opened) is not told as silent.
    apri_sul_desktop(url, attesa() * 3 / 4, rispondi);
  }
}

void Consegna::registra(quint64 id, AllaRisposta risposta, std::chrono::milliseconds attesa) {
  if (finendo_) return;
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
  if (dopo_ogni_risposta_) dopo_ogni_risposta_();
}

QString testo_attesa(std::chrono::milliseconds attesa) {
  const auto secondi = std::chrono::duration_cast<std::chrono::seconds>(attesa).count();
  if (secondi >= 1) return QStringLiteral("entro %1 %2").arg(secondi).arg(secondi == 1 ? "secondo" : "secondi");
  return QStringLiteral("entro %1 millisecondi").arg(attesa.count());
}

}  // namespace sistema
