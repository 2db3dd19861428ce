// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "calcola/console.h"
#include "sistema/errori_sistema.h"

namespace calcola {

// A terminal here takes UTF-8 as it comes. A standard descriptor the caller
// closed ("2>&-") would be the number of the next file opened, a table or a
// report, and the messages would go into it: each is /dev/null instead, as
// the caller asked for nothing there.
void prepara_console() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int nullo = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (nullo == -1 || nullo == fd) continue;  // the lowest free number: `fd`, once those below are open
    ::dup2(nullo, fd);
    ::close(nullo);
  }
}

// On POSIX the C library's errors are the system's.
QString motivo_della_libreria_c(int codice) {
  return sistema::motivo_di_sistema(codice);
}

bool errore_su_terminale() {
  return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace calcola
