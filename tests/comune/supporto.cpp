// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/comune/supporto.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "sistema/consegna.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

// Gives the Qt tests a desktop that records what it is asked to open, small file helpers, and
// platform calls on the calling thread's priority and processors. A Ricevitore puts a function
// into a Consegna. That function appends accepted URLs to a list under a mutex, and the test reads
// the list under the same mutex. Call collega() before waiting, since it empties the list.
Ricevitore::Ricevitore(std::initializer_list<const char*> schemi) {
  for (const char* s : schemi) schemi_ << QString::fromLatin1(s);
}

void Ricevitore::collega(sistema::Consegna& consegna) {
  {
    const QMutexLocker l(&ricevuti_->mutex);
    ricevuti_->aperti.clear();
  }
  // Captures the shared list and a copy of the schemes, not `this`, so a late call finds both
  // alive.
  consegna.imposta_desktop([ricevuti = ricevuti_, presi = schemi_](const QUrl& url) {
    if (!presi.contains(url.scheme())) return false;
    const QMutexLocker l(&ricevuti->mutex);
    ricevuti->aperti << url;
    return true;
  });
}

QList<QUrl> Ricevitore::aperti() const {
  const QMutexLocker l(&ricevuti_->mutex);
  return ricevuti_->aperti;
}

bool Ricevitore::attendi(int n, int ms) const {
  QDeadlineTimer scadenza(ms);
  // The count comes before the deadline: requests already received succeed even with `ms` at 0,
  // and more than `n` also pass.
  while (aperti().size() < n) {
    if (scadenza.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

bool scrivi(const QString& percorso, const QByteArray& dati) {
  QFile f(percorso);
  // flush() is part of the result because write() may only have filled QFile's buffer.
  return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size() && f.flush();
}

QByteArray leggi_file(const QString& percorso) {
  QFile f(percorso);
  if (f.open(QIODevice::ReadOnly)) return f.readAll();
  // A file the test expected and cannot read is the test's failure, not an empty file.
  QTest::qFail(qPrintable(QStringLiteral("non si legge «%1»: %2").arg(percorso, f.errorString())), __FILE__, __LINE__);
  return {};
}

QByteArray in_modo_testo(QByteArray testo) {
#ifdef Q_OS_WIN
  // Expects bare "\n": text already holding "\r\n" would come out as "\r\r\n".
  testo.replace("\n", "\r\n");
#endif
  return testo;
}

bool crea_file(const QString& percorso) {
  QFile f(percorso);
  return f.open(QIODevice::WriteOnly);
}

#if defined(Q_OS_WIN)
std::optional<PrioritaDelFilo> priorita_del_filo() {
  return PrioritaDelFilo{GetThreadPriority(GetCurrentThread()), 0};
}
const PrioritaDelFilo kPrioritaCeduta{THREAD_PRIORITY_BELOW_NORMAL, 0};
#elif defined(Q_OS_LINUX)
std::optional<PrioritaDelFilo> priorita_del_filo() {
  // Linux keeps a nice value per thread, hence the thread id.
  return PrioritaDelFilo{getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())), sched_getscheduler(0)};
}
const PrioritaDelFilo kPrioritaCeduta{10, SCHED_BATCH};
#else
std::optional<PrioritaDelFilo> priorita_del_filo() {
  return std::nullopt;
}
const PrioritaDelFilo kPrioritaCeduta{};
#endif

#ifdef Q_OS_LINUX
namespace {
bool consenti(const QList<int>& processori) {
  cpu_set_t m;
  CPU_ZERO(&m);
  for (const int c : processori) CPU_SET(c, &m);
  return sched_setaffinity(0, sizeof m, &m) == 0;
}
}  // namespace

SoloProcessori::SoloProcessori(int n) {
  cpu_set_t m;
  CPU_ZERO(&m);
  if (sched_getaffinity(0, sizeof m, &m) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &m)) prima_ << c;
  // With 0, 3 and 5 allowed, n = 2 holds the thread to 0 and 3, while n = 4 changes nothing and
  // leaves riuscito_ false.
  if (prima_.size() < n) return;
  riuscito_ = consenti(prima_.first(n));
}

SoloProcessori::~SoloProcessori() {
  // The mask is that of the calling thread, so destroy the object on the thread that made it.
  if (riuscito_) consenti(prima_);
}
#else
SoloProcessori::SoloProcessori(int) {}
SoloProcessori::~SoloProcessori() = default;
#endif
