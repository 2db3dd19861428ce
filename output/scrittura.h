#pragma once
// Writing files in the working folder, shared by the report and the diagram:
// whole or not at all, synced to disk before they replace what was there,
// with the operating system's reasons in Italian.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <utility>

#include "output/esito.h"

namespace output {

// The folder the program reads and writes in. A folder whose name is not
// valid in the file system's encoding (Latin-1 bytes on a UTF-8 system) is
// held open and reached through the process's own handle on it, so its files
// still go where the user started the program.
class Cartella {
 public:
  Cartella(const QDir& dir);  // NOLINT(google-explicit-constructor): a folder by path
  static Cartella corrente();

  const QDir& dir() const { return dir_; }
  QString file(const QString& nome) const { return dir_.absoluteFilePath(nome); }
  // For messages: the folder as the user knows it.
  QString mostrato(const QString& nome = {}) const;

 private:
  QDir dir_;
  QString nome_mostrato_;
};

// Our own temporary files are "<name>" + this + kCifreTemporaneo random
// characters: long names must leave room for them, and stale ones are
// recognised by them.
inline const QString kMarcaTemporaneo = QStringLiteral(".boussinesq-");
constexpr int kCifreTemporaneo = 6;

// The temporary file that "nome" is written to before it replaces it, with
// its random part as "X"s: as long as every real one.
inline QString modello_temporaneo(const QString& nome) {
  return nome + kMarcaTemporaneo + QString(kCifreTemporaneo, QLatin1Char('X'));
}

// Why "nome" cannot be written: a folder, a FIFO, a device or a socket in its
// place, or permission bits that forbid writing. Empty when it can. A symbolic
// link is followed, as editors do.
QString non_scrivibile(const Cartella& cartella, const QString& nome);

// Replaces "nome" whole or not at all: a temporary file beside it (or beside
// the file a link points to), written, flushed and synced, then renamed over
// it. Returns why not, in words for the user, or an empty string.
QString sostituisci_file(const Cartella& cartella, const QString& nome, const QByteArray& dati);

// The file's bytes; `esiste` false (and no error) when there is no such file.
QString leggi_tutto(const Cartella& cartella, const QString& nome, QByteArray& dati, bool& esiste);

// The operating system's reason for error `codice` (errno, or GetLastError on
// Windows): the common ones in Italian, the rest in the system's own words.
QString motivo_di_sistema(int codice);

// The system's own lock on a file beside the one rewritten ("<file>.lock"),
// so that copies of the program sharing a folder take turns. A copy that dies
// gives it back at once; taking it writes nothing and syncs nothing.
class Blocco {
 public:
  enum class Tentativo { Preso, Occupato, Errore };
  explicit Blocco(QString percorso) : percorso_(std::move(percorso)) {}
  ~Blocco();  // gives it back and removes the file
  Blocco(const Blocco&) = delete;
  Blocco& operator=(const Blocco&) = delete;

  Tentativo prova();                      // one attempt, without waiting
  int errore() const { return errore_; }  // the system's code after Errore
  const QString& percorso() const { return percorso_; }

 private:
  QString percorso_;
#ifdef Q_OS_WIN
  void* h_ = nullptr;
#else
  int fd_ = -1;
#endif
  int errore_ = 0;
};

// Removes temporaries of ours left in the folder by a killed run.
void rimuovi_temporanei_orfani(const Cartella& cartella);

}  // namespace output
