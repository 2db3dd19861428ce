// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/mietitore.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <utility>
#include <vector>

#include <QDeadlineTimer>

#include "sistema/chiave.h"

namespace sistema {

namespace {

// A descriptor that becomes readable when the process ends (Linux 5.3 and
// later); -1 elsewhere, where the reaper looks every kPasso instead.
int descrittore_del_processo(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

constexpr int kPasso = 50;  // ms, without a process descriptor

class Mietitore {
 public:
  static Mietitore& unico() {
    // Never destroyed: its thread runs as long as the process, whose end ends it.
    static Mietitore* const m = new Mietitore();
    return *m;
  }

  void segui(pid_t pid, std::chrono::milliseconds entro, std::function<void(bool)> uscito) {
    {
      const Chiuso l(mutex_);
      nuovi_.push_back({pid, descrittore_del_processo(pid), QDeadlineTimer(entro), std::move(uscito)});
    }
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(sveglia_[1], &c, 1);
  }

 private:
  struct Figlio {
    pid_t pid;
    int descrittore;
    QDeadlineTimer scadenza;
    std::function<void(bool)> uscito;  // empty once told
  };

  Mietitore() {
    if (::pipe2(sveglia_, O_CLOEXEC | O_NONBLOCK) != 0) sveglia_[0] = sveglia_[1] = -1;
    std::thread([this] { lavora(); }).detach();
  }

  void lavora() {
    std::vector<Figlio> figli;  // the reaper's thread only
    for (;;) {
      std::vector<pollfd> attesi{{sveglia_[0], POLLIN, 0}};
      int tempo = -1;
      for (const Figlio& f : figli) {
        if (f.descrittore >= 0) attesi.push_back({f.descrittore, POLLIN, 0});
        if (f.descrittore < 0) tempo = tempo < 0 ? kPasso : std::min(tempo, kPasso);
        if (f.uscito) {
          const int resto = static_cast<int>(f.scadenza.remainingTime());
          tempo = tempo < 0 ? resto : std::min(tempo, resto);
        }
      }
      // A poll that cannot be made (no memory) is tried again a moment later, not in a busy loop.
      if (::poll(attesi.data(), attesi.size(), tempo) < 0 && errno != EINTR)
        std::this_thread::sleep_for(std::chrono::milliseconds(kPasso));
      char scarto[64];
      while (::read(sveglia_[0], scarto, sizeof scarto) > 0) {
      }
      {
        const Chiuso l(mutex_);
        for (Figlio& f : nuovi_) figli.push_back(std::move(f));
        nuovi_.clear();
      }
      for (auto it = figli.begin(); it != figli.end();) {
        int stato = 0;
        const pid_t r = ::waitpid(it->pid, &stato, WNOHANG);
        if (r == it->pid || (r < 0 && errno == ECHILD)) {
          if (it->uscito) it->uscito(r == it->pid && WIFEXITED(stato) && WEXITSTATUS(stato) == 0);
          if (it->descrittore >= 0) ::close(it->descrittore);
          it = figli.erase(it);
          continue;
        }
        if (it->uscito && it->scadenza.hasExpired()) std::exchange(it->uscito, {})(true);
        ++it;
      }
    }
  }

  Chiave mutex_;
  std::vector<Figlio> nuovi_ GUARDATO_DA(mutex_);  // handed from the askers to the reaper
  int sveglia_[2] = {-1, -1};                      // written by the askers, read by the reaper
};

}  // namespace

void segui_il_figlio(pid_t figlio, std::chrono::milliseconds entro, std::function<void(bool)> uscito) {
  Mietitore::unico().segui(figlio, entro, std::move(uscito));
}

}  // namespace sistema
