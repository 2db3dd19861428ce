#pragma once
// Hands files and web addresses to the desktop (apertura.h), each
// request on a thread of its own. An association can hang (a slow network
// share, a viewer that waits, wine reading a pipe) and the program must not
// hang with it, nor may one request that hangs hold up another: each answer
// comes back on the thread that made the Consegna, and a request not answered
// within the bound, counted from its own start, counts as not answered.
//
// Requests go to the platform's opener (apertura.h), unless a test has put a
// desktop of its own in its place.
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

  // What takes a request, on the request's thread: whether it was taken.
  using Desktop = std::function<bool(const QUrl&)>;
  // For the tests, process-wide: every later request goes to `desktop`; an
  // empty one gives the platform's opener back.
  static void imposta_desktop(Desktop desktop);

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
  struct Condivisa;
  static void lavora(const std::shared_ptr<Condivisa>& condivisa, quint64 id, const QUrl& url);
  std::shared_ptr<Condivisa> condivisa_;  // with the requests' threads, which may outlive this object
  std::unique_ptr<Sportello> sportello_;  // owner's thread: the open requests, their timers and answers
  std::atomic<std::chrono::milliseconds::rep> attesa_;
};

// "entro 4 secondi", for messages.
QString testo_attesa(std::chrono::milliseconds attesa);

}  // namespace output
