#pragma once
// Hands files and web addresses to the desktop (QDesktopServices) on a thread
// of its own, one request after another. An association can hang (a slow
// network share, a viewer that waits, wine reading a pipe) and the program
// must not hang with it: each answer comes back on the thread that asked, and
// a request not answered within the bound counts as not answered.

#include <atomic>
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

  // Returns at once; `esito` runs later, exactly once, on the thread that
  // made this object, unless the object is gone by then. Needs that thread's
  // event loop running. May be called from any thread.
  void apri(const QUrl& url, Esito esito);

  std::chrono::milliseconds attesa() const { return std::chrono::milliseconds(attesa_.load()); }
  void imposta_attesa(std::chrono::milliseconds attesa) { attesa_ = attesa.count(); }

 private:
  friend class Sportello;
  struct Coda;
  static void lavora(std::shared_ptr<Coda> coda);
  std::shared_ptr<Coda> coda_;
  std::unique_ptr<Sportello> sportello_;  // the open requests, their timers and answers
  std::atomic<std::chrono::milliseconds::rep> attesa_;
};

// "entro 4 secondi", for messages.
QString testo_attesa(std::chrono::milliseconds attesa);

}  // namespace output
