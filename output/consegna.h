#pragma once
// Hands files and web addresses to the desktop (QDesktopServices) on a thread
// of its own, one request after another. An association can hang (a slow
// network share, a viewer that waits, wine reading a pipe) and the program
// must not hang with it: each answer comes back on the thread that asked, and
// a request not answered within the bound counts as not answered.

#include <chrono>
#include <functional>
#include <memory>

#include <QObject>
#include <QUrl>

namespace output {

enum class Risposta { Consegnato, Rifiutato, SenzaRisposta };

class Sportello;

class Consegna {
 public:
  using Esito = std::function<void(Risposta)>;
  static constexpr std::chrono::milliseconds kAttesaPredefinita{4000};

  explicit Consegna(std::chrono::milliseconds attesa = kAttesaPredefinita);
  ~Consegna();
  Consegna(const Consegna&) = delete;
  Consegna& operator=(const Consegna&) = delete;

  // Returns at once; `esito` runs later on this thread, exactly once, unless
  // this object is gone by then. Needs a running event loop.
  void apri(const QUrl& url, Esito esito);

  std::chrono::milliseconds attesa() const { return attesa_; }
  void imposta_attesa(std::chrono::milliseconds attesa) { attesa_ = attesa; }

 private:
  struct Coda;
  static void lavora(std::shared_ptr<Coda> coda);
  std::shared_ptr<Coda> coda_;
  std::unique_ptr<Sportello> sportello_;  // the open requests, their timers and answers
  std::chrono::milliseconds attesa_;
};

// "entro 4 secondi", for messages.
QString testo_attesa(std::chrono::milliseconds attesa);

}  // namespace output
