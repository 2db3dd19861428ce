// A fault-injection library for the tests, loaded with LD_PRELOAD: it makes
// one kind of system call fail on the files whose path holds a given text.
//   GUASTO_OP     write | pread | fdatasync | fsync | rename | close
//   GUASTO_ERRNO  ENOSPC | EIO | EFBIG, or SIGKILL: the process is killed there
//   GUASTO_FILE   text that the file's path must hold (a folder's, for fsync);
//                 ending in "$", text that it must end with
// A failing write first writes part of its bytes, as a disk filling up does
// (and as a process killed in the middle of a write leaves them).
//   GUASTO_RITARDO_MS  every fdatasync and fsync takes this long, and succeeds:
//                      a slow disk, a network share, a busy USB stick
//   GUASTO_RITARDO_FLOCK_MS, GUASTO_RITARDO_UNLINK_MS  every flock on a ".lock"
//                      file, or every unlink of one, waits this long first: the
//                      moments in which copies taking turns could meet last long
//                      enough to happen every time
#include <dlfcn.h>
#include <signal.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Guasto {
  std::string op;
  std::string file;
  int codice = EIO;
  long ritardo_ms = 0;
  long ritardo_flock_ms = 0;
  long ritardo_unlink_ms = 0;
  Guasto() {
    if (const char* r = std::getenv("GUASTO_RITARDO_MS")) ritardo_ms = std::strtol(r, nullptr, 10);
    if (const char* r = std::getenv("GUASTO_RITARDO_FLOCK_MS")) ritardo_flock_ms = std::strtol(r, nullptr, 10);
    if (const char* r = std::getenv("GUASTO_RITARDO_UNLINK_MS")) ritardo_unlink_ms = std::strtol(r, nullptr, 10);
    if (const char* o = std::getenv("GUASTO_OP")) op = o;
    if (const char* f = std::getenv("GUASTO_FILE")) file = f;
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
  return !p.empty() && percorso_colpito(p.c_str());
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

}  // namespace

extern "C" {

ssize_t write(int fd, const void* dati, size_t n) {
  static const auto vera = originale<ssize_t (*)(int, const void*, size_t)>("write");
  if (fd_colpito("write", fd)) {
    static thread_local bool gia = false;
    if (!gia && n > 1) {  // part of the bytes reach the disk, then it is full
      gia = true;
      const ssize_t scritti = vera(fd, dati, n / 2);
      if (guasto().codice == -SIGKILL) fallisci();
      return scritti;
    }
    return fallisci();
  }
  return vera(fd, dati, n);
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
  return vera(fd);
}

int fsync(int fd) {
  static const auto vera = originale<int (*)(int)>("fsync");
  if (fd_colpito("fsync", fd)) return fallisci();
  rallenta();
  return vera(fd);
}

int rename(const char* da, const char* a) {
  static const auto vera = originale<int (*)(const char*, const char*)>("rename");
  if (guasto().op == "rename" && percorso_colpito(da)) return fallisci();
  return vera(da, a);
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

int flock(int fd, int operazione) {
  static const auto vera = originale<int (*)(int, int)>("flock");
  if (guasto().ritardo_flock_ms > 0 && fd_di_un_blocco(fd)) aspetta(guasto().ritardo_flock_ms);
  return vera(fd, operazione);
}

int unlink(const char* percorso) {
  static const auto vera = originale<int (*)(const char*)>("unlink");
  if (guasto().ritardo_unlink_ms > 0 && e_un_blocco(percorso)) aspetta(guasto().ritardo_unlink_ms);
  return vera(percorso);
}

}  // extern "C"
