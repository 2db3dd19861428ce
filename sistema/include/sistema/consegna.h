// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hands files and web addresses to the desktop. An association can hang (a
// slow network share, a viewer that waits, wine reading a pipe) and the
// program must not hang with it, nor may one request that hangs hold up
// another: each answer comes back on the thread that made the Consegna
// (recapito.h), and a request not answered within the bound, counted from its
// own start, counts as not answered. An opener that ends with an error (no
// application for the type) is told as refused.
//
// Requests go to the platform's opener (apertura.h: on Linux xdg-open,
// started from the owner's thread and followed by the one reaper; on Windows
// ShellExecute on a thread of the request's own), unless a test has given this
// object a desktop of its own (a thread per request, since it may block); why
// not QDesktopServices::openUrl is said in apertura.h.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>

#include <QObject>
#include <QUrl>

#include "sistema/recapito.h"

class QTimer;

namespace sistema {

enum class Risposta { Consegnato, Rifiutato, SenzaRisposta };

class Consegna {
 public:
  using AllaRisposta = std::function<void(Risposta)>;
  static constexpr std::chrono::milliseconds kAttesaPredefinita{4000};

  // What takes a request, on the request's thread: whether it was taken.
  using Desktop = std::function<bool(const QUrl&)>;
  // For the tests: the requests this object starts from now on go to
  // `desktop`; an empty one gives the platform's opener back. The owner's thread.
  void imposta_desktop(Desktop desktop) { desktop_ = std::move(desktop); }

  explicit Consegna(std::chrono::milliseconds attesa = kAttesaPredefinita);
  // What was asked and not yet started is started (the writer's last runs as
  // the program ends still show their pictures); nothing more is told.
  ~Consegna();
  Consegna(const Consegna&) = delete;
  Consegna& operator=(const Consegna&) = delete;

  // Returns at once; `risposta` runs later, exactly once, on the thread that
  // made this object, unless the object is gone by then. Needs that thread's
  // event loop running. May be called from any thread.
  void apri(const QUrl& url, AllaRisposta risposta);

  // Runs on the owner's thread after every answer, once the request's own has
  // run: a viewer has just opened, or refused, over whatever was on top.
  void dopo_ogni_risposta(std::function<void()> f) { dopo_ogni_risposta_ = std::move(f); }

  std::chrono::milliseconds attesa() const { return std::chrono::milliseconds(attesa_.load()); }
  void imposta_attesa(std::chrono::milliseconds attesa) { attesa_ = attesa.count(); }

 private:
  struct Aperta {
    AllaRisposta risposta;
    QTimer* timer;
  };
  void registra(quint64 id, AllaRisposta risposta, std::chrono::milliseconds attesa);
  void avvia(quint64 id, const QUrl& url);
  void concludi(quint64 id, Risposta r);

  std::atomic<quint64> ultimo_{0};                      // any thread
  std::atomic<std::chrono::milliseconds::rep> attesa_;  // any thread
  const bool senza_desktop_;                            // set on the owner's thread, then only read
  bool finendo_ = false;                                // the owner's thread only: being destroyed
  Desktop desktop_;                                     // the owner's thread only
  std::map<quint64, Aperta> aperte_;                    // the owner's thread only: asked, not yet told
  std::function<void()> dopo_ogni_risposta_;            // the owner's thread only
  QObject contesto_;                                    // the owner's thread: the timers' parent, they go with it
  // Every request is started from the owner's thread, wherever it was asked:
  // asked by the writer, the opener and the image viewer would otherwise run
  // with the writer's lower priority and fewer processors, for the viewer's
  // whole life, since a program inherits both from the thread that starts it.
  // Last, so it goes first: nothing it would still run can find the members above gone.
  Recapito recapito_;
};

// "entro 4 secondi", for messages.
QString testo_attesa(std::chrono::milliseconds attesa);

}  // namespace sistema
