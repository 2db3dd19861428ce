// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the Qt tests: what the program asked the desktop to open (put
// in a Consegna's desktop's place, so nothing is launched), and reading a
// whole file.

#include <initializer_list>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

// The program hands requests over on a thread of its own: the receiver is
// called there, and the test reads what it got, or waits for it, here.
namespace sistema {
class Consegna;
}

class Ricevitore {
 public:
  // Takes the requests of these schemes and refuses the others.
  explicit Ricevitore(std::initializer_list<const char*> schemi = {"file"});
  // Stands in for `consegna`'s desktop from now on, with nothing received yet.
  void collega(sistema::Consegna& consegna);

  QList<QUrl> aperti() const;
  // Runs the event loop until `n` requests have come, or `ms` have passed.
  bool attendi(int n, int ms = 5000) const;

 private:
  // Shared with the requests' threads: one started as its Consegna goes
  // (the last runs' viewers) may run after the Ricevitore is gone.
  struct Ricevuti {
    QMutex mutex;
    QList<QUrl> aperti;  // guarded by mutex
  };
  QStringList schemi_;
  std::shared_ptr<Ricevuti> ricevuti_ = std::make_shared<Ricevuti>();
};

// The file's bytes; one that cannot be read fails the running test (and reads as empty).
QByteArray leggi_file(const QString& percorso);
// Writes the file whole, for a test's set-up: whether it did.
bool scrivi(const QString& percorso, const QByteArray& dati);

// A fixture as the platform's text mode writes it (CRLF on Windows).
QByteArray in_modo_testo(QByteArray testo);

// Creates an empty file.
bool crea_file(const QString& percorso);

// The calling thread's priority as the program sets it for its worker threads
// (the nice value and the scheduling policy on Linux, the thread priority on
// Windows, whose policy is always 0); none elsewhere.
struct PrioritaDelFilo {
  int livello = 0;
  int politica = 0;
};
std::optional<PrioritaDelFilo> priorita_del_filo();
// What a worker thread's priority is once it has given way to the UI thread.
extern const PrioritaDelFilo kPrioritaCeduta;

// Holds the calling thread to the first `n` processors it may use, as
// `taskset` holds a program, and gives it back the others when it goes.
// Linux only: elsewhere it holds nothing and riuscito() is false.
class SoloProcessori {
 public:
  explicit SoloProcessori(int n);
  ~SoloProcessori();
  SoloProcessori(const SoloProcessori&) = delete;
  SoloProcessori& operator=(const SoloProcessori&) = delete;
  bool riuscito() const { return riuscito_; }

 private:
  QList<int> prima_;  // the processors allowed before
  bool riuscito_ = false;
};
