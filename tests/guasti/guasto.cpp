// SPDX-License-Identifier: GPL-3.0-or-later
// A fault-injection library for the tests, loaded with LD_PRELOAD: it makes
// one kind of system call fail on the files whose path holds a given text.
//   GUASTO_OP     write | pread | fdatasync | fsync | rename | close | unlink | fchmod
//   GUASTO_ERRNO  ENOSPC | EIO | EFBIG, or SIGKILL: the process is killed there
//   GUASTO_FILE   text that the file's path must hold (a folder's, for fsync);
//                 ending in "$", text that it must end with
//   GUASTO_VOLTA  n: only the n-th call that matches fails (every one, unset)
// A failing write first writes part of its bytes, as a disk filling up does
// (and as a process killed in the middle of a write leaves them).
//   GUASTO_RITARDO_MS  every fdatasync and fsync takes this long, and succeeds:
//                      a slow disk, a network share, a busy USB stick
//   GUASTO_RITARDO_FLOCK_MS, GUASTO_RITARDO_UNLINK_MS  every flock on a ".lock"
//                      file, or every unlink of one, waits this long first: the
//                      moments in which copies taking turns could meet last long
//                      enough to happen every time
//   GUASTO_TRACCIA     a file that receives, in order, every call that changes
//                      what is on the disk under paths holding
//                      GUASTO_TRACCIA_FILE (a folder's): each open of a plain
//                      file ("open <inode> <created 0|1> <path>"), write
//                      ("write <inode> <offset> <n>", a line end, the n bytes, a
//                      line end), ftruncate ("trunc <inode> <length>"), fsync or
//                      fdatasync of a file ("sync <inode>") or of the folder
//                      ("syncdir <path>"), rename ("rename <from>\t<to>") and
//                      unlink ("unlink <path>"): what a power cut replay needs
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct Guasto {
  std::string op;
  std::string file;
  std::string traccia;
  std::string traccia_file;
  int codice = EIO;
  long volta = 0;
  long ritardo_ms = 0;
  long ritardo_flock_ms = 0;
  long ritardo_unlink_ms = 0;
  Guasto() {
    if (const char* v = std::getenv("GUASTO_VOLTA")) volta = std::strtol(v, nullptr, 10);
    if (const char* r = std::getenv("GUASTO_RITARDO_MS")) ritardo_ms = std::strtol(r, nullptr, 10);
    if (const char* r = std::getenv("GUASTO_RITARDO_FLOCK_MS")) ritardo_flock_ms = std::strtol(r, nullptr, 10);
    if (const char* r = std::getenv("GUASTO_RITARDO_UNLINK_MS")) ritardo_unlink_ms = std::strtol(r, nullptr, 10);
    if (const char* o = std::getenv("GUASTO_OP")) op = o;
    if (const char* f = std::getenv("GUASTO_FILE")) file = f;
    if (const char* t = std::getenv("GUASTO_TRACCIA")) traccia = t;
    if (const char* t = std::getenv("GUASTO_TRACCIA_FILE")) traccia_file = t;
    if (const char* e = std::getenv("GUASTO_ERRNO")) {
      const std::string n = e;
      codice = n == "ENOSPC" ? ENOSPC : n == "EFBIG" ? EFBIG : n == "SIGKILL" ? -SIGKILL : EIO;
    }
  }
};

const Guasto& guasto() {
  static const Guasto g;
  return g;
}

bool percorso_colpito(const char* percorso) {
  const std::string& f = guasto().file;
  if (f.empty() || !percorso) return false;
  if (f.back() != '$') return std::strstr(percorso, f.c_str()) != nullptr;
  const std::size_t n = std::strlen(percorso);
  return n >= f.size() - 1 && std::strncmp(percorso + n - (f.size() - 1), f.c_str(), f.size() - 1) == 0;
}

// Whether this matching call is the one to fail.
bool questa_volta() {
  static std::atomic<long> contate{0};
  return guasto().volta <= 0 || ++contate == guasto().volta;
}

// The failure asked for: errno set, or the process killed on the spot.
int fallisci() {
  if (guasto().codice == -SIGKILL) ::kill(::getpid(), SIGKILL);
  errno = guasto().codice;
  return -1;
}

// The path of the file open as `fd`, or empty; an unlinked file's without the " (deleted)" mark.
std::string percorso_di(int fd) {
  char collegamento[64];
  std::snprintf(collegamento, sizeof collegamento, "/proc/self/fd/%d", fd);
  char percorso[4096];
  const ssize_t n = ::readlink(collegamento, percorso, sizeof percorso - 1);
  if (n <= 0) return {};
  std::string p(percorso, static_cast<std::size_t>(n));
  if (const std::size_t c = p.find(" (deleted)"); c != std::string::npos) p.resize(c);
  return p;
}

bool fd_colpito(const char* op, int fd) {
  if (guasto().op != op) return false;
  const std::string p = percorso_di(fd);
  return !p.empty() && percorso_colpito(p.c_str()) && questa_volta();
}

void aspetta(long ms) {
  if (ms <= 0) return;
  timespec t{ms / 1000, (ms % 1000) * 1000000};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

void rallenta() {
  aspetta(guasto().ritardo_ms);
}

bool e_un_blocco(const char* percorso) {
  const std::size_t n = percorso ? std::strlen(percorso) : 0;
  return n >= 5 && std::strcmp(percorso + n - 5, ".lock") == 0;
}

bool fd_di_un_blocco(int fd) {
  return e_un_blocco(percorso_di(fd).c_str());
}

template <typename F>
F originale(const char* nome) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

// The trace, written with the real calls so that it records nothing of its own.
std::mutex mutex_traccia;

bool tracciato(const char* percorso) {
  return !guasto().traccia.empty() && percorso && !guasto().traccia_file.empty() &&
         std::strstr(percorso, guasto().traccia_file.c_str()) != nullptr;
}

void traccia(const std::string& riga, const void* dati = nullptr, std::size_t n = 0) {
  static const auto vera_open = originale<int (*)(const char*, int, ...)>("open");
  static const auto vera_write = originale<ssize_t (*)(int, const void*, size_t)>("write");
  static const auto vera_close = originale<int (*)(int)>("close");
  const std::lock_guard<std::mutex> tenuto(mutex_traccia);
  const int f = vera_open(guasto().traccia.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (f < 0) return;
  std::string tutto = riga + "\n";
  if (dati) tutto.append(static_cast<const char*>(dati), n).append("\n");
  for (std::size_t fatto = 0; fatto < tutto.size();) {
    const ssize_t w = vera_write(f, tutto.data() + fatto, tutto.size() - fatto);
    if (w <= 0) break;
    fatto += static_cast<std::size_t>(w);
  }
  vera_close(f);
}

// The traced file open as `fd`: its inode, or 0 when it is not one; `cartella` tells a folder.
unsigned long long inode_tracciato(int fd, bool* cartella = nullptr) {
  if (guasto().traccia.empty()) return 0;
  const std::string p = percorso_di(fd);
  if (p.empty() || !tracciato(p.c_str())) return 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return 0;
  if (cartella) *cartella = S_ISDIR(st.st_mode);
  return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ? static_cast<unsigned long long>(st.st_ino) : 0;
}

int apri(const char* nome_vera, const char* percorso, int flags, mode_t modo) {
  const auto vera = originale<int (*)(const char*, int, ...)>(nome_vera);
  const bool segui = tracciato(percorso);
  const bool nuovo = segui && (flags & O_CREAT) && ::access(percorso, F_OK) != 0;
  const int fd = vera(percorso, flags, modo);
  if (fd >= 0 && segui) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
      traccia("open " + std::to_string(st.st_ino) + (nuovo ? " 1 " : " 0 ") + percorso);
  }
  return fd;
}

int tronca(const char* nome_vera, int fd, off_t lunghezza) {
  const auto vera = originale<int (*)(int, off_t)>(nome_vera);
  const int r = vera(fd, lunghezza);
  if (r == 0)
    if (const unsigned long long ino = inode_tracciato(fd))
      traccia("trunc " + std::to_string(ino) + " " + std::to_string(lunghezza));
  return r;
}

void traccia_sync(int fd) {
  bool cartella = false;
  const unsigned long long ino = inode_tracciato(fd, &cartella);
  if (ino == 0) return;
  traccia(cartella ? "syncdir " + percorso_di(fd) : "sync " + std::to_string(ino));
}

}  // namespace

extern "C" {

// The mode is there only where a file may be created.
#define APRI_CON_MODO(nome)                     \
  mode_t modo = 0;                              \
  if (flags & O_CREAT) {                        \
    va_list a;                                  \
    va_start(a, flags);                         \
    modo = static_cast<mode_t>(va_arg(a, int)); \
    va_end(a);                                  \
  }                                             \
  return apri(nome, percorso, flags, modo)

int open(const char* percorso, int flags, ...) {
  APRI_CON_MODO("open");
}

int open64(const char* percorso, int flags, ...) {
  APRI_CON_MODO("open64");
}

int ftruncate(int fd, off_t lunghezza) {
  return tronca("ftruncate", fd, lunghezza);
}

int ftruncate64(int fd, off_t lunghezza) {
  return tronca("ftruncate64", fd, lunghezza);
}

ssize_t write(int fd, const void* dati, size_t n) {
  static const auto vera = originale<ssize_t (*)(int, const void*, size_t)>("write");
  const unsigned long long ino = inode_tracciato(fd);
  const off_t dove = ino ? ::lseek(fd, 0, SEEK_CUR) : 0;
  const auto scrivi = [&](size_t quanti) {
    const ssize_t scritti = vera(fd, dati, quanti);
    if (ino && scritti > 0)
      traccia("write " + std::to_string(ino) + " " + std::to_string(dove) + " " + std::to_string(scritti), dati,
              static_cast<std::size_t>(scritti));
    return scritti;
  };
  if (fd_colpito("write", fd)) {
    static thread_local bool gia = false;
    if (!gia && n > 1) {  // part of the bytes reach the disk, then it is full
      gia = true;
      const ssize_t scritti = scrivi(n / 2);
      if (guasto().codice == -SIGKILL) fallisci();
      return scritti;
    }
    return fallisci();
  }
  return scrivi(n);
}

ssize_t pread(int fd, void* dati, size_t n, off_t da) {
  static const auto vera = originale<ssize_t (*)(int, void*, size_t, off_t)>("pread");
  if (fd_colpito("pread", fd)) return fallisci();
  return vera(fd, dati, n, da);
}

ssize_t pread64(int fd, void* dati, size_t n, off_t da) {
  static const auto vera = originale<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
  if (fd_colpito("pread", fd)) return fallisci();
  return vera(fd, dati, n, da);
}

int fdatasync(int fd) {
  static const auto vera = originale<int (*)(int)>("fdatasync");
  if (fd_colpito("fdatasync", fd)) return fallisci();
  rallenta();
  const int r = vera(fd);
  if (r == 0) traccia_sync(fd);
  return r;
}

int fsync(int fd) {
  static const auto vera = originale<int (*)(int)>("fsync");
  if (fd_colpito("fsync", fd)) return fallisci();
  rallenta();
  const int r = vera(fd);
  if (r == 0) traccia_sync(fd);
  return r;
}

int rename(const char* da, const char* a) {
  static const auto vera = originale<int (*)(const char*, const char*)>("rename");
  if (guasto().op == "rename" && percorso_colpito(da) && questa_volta()) return fallisci();
  const int r = vera(da, a);
  if (r == 0 && (tracciato(da) || tracciato(a))) traccia(std::string("rename ") + da + "\t" + a);
  return r;
}

// As some network file systems do: the descriptor is closed, and the error comes only now.
int close(int fd) {
  static const auto vera = originale<int (*)(int)>("close");
  if (fd_colpito("close", fd)) {
    vera(fd);
    return fallisci();
  }
  return vera(fd);
}

int fchmod(int fd, mode_t modo) {
  static const auto vera = originale<int (*)(int, mode_t)>("fchmod");
  if (fd_colpito("fchmod", fd)) return fallisci();
  return vera(fd, modo);
}

int flock(int fd, int operazione) {
  static const auto vera = originale<int (*)(int, int)>("flock");
  if (guasto().ritardo_flock_ms > 0 && fd_di_un_blocco(fd)) aspetta(guasto().ritardo_flock_ms);
  return vera(fd, operazione);
}

int unlink(const char* percorso) {
  static const auto vera = originale<int (*)(const char*)>("unlink");
  if (guasto().ritardo_unlink_ms > 0 && e_un_blocco(percorso)) aspetta(guasto().ritardo_unlink_ms);
  if (guasto().op == "unlink" && percorso_colpito(percorso) && questa_volta()) return fallisci();
  const int r = vera(percorso);
  if (r == 0 && tracciato(percorso)) traccia(std::string("unlink ") + percorso);
  return r;
}

}  // extern "C"
