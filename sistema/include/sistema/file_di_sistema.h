// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few file operations that whole-or-nothing writes and the lock are made
// of, through the system's own calls (file_di_sistema_posix.cpp,
// file_di_sistema_win.cpp): each one checked, none left to a buffer that may
// fail later, and every failure given as the system's reason in Italian.

#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "sistema/risultato.h"

namespace sistema {

// A file open for writing: every write checked, synced on demand, closed
// once (by the destructor if not before).
class FileInScrittura {
 public:
  ~FileInScrittura();
  FileInScrittura(const FileInScrittura&) = delete;
  FileInScrittura& operator=(const FileInScrittura&) = delete;

  Riuscita scrivi(const QByteArray& dati);
  Riuscita sincronizza();  // its data on the disk
  Riuscita chiudi();

 protected:
  FileInScrittura() = default;
  std::intptr_t maniglia_ = -1;  // the descriptor, or the HANDLE; -1 when closed
};

// Which file an open file is, whatever names it has: its device and number
// (POSIX), or its volume's serial and its file ID (Windows).
struct IdentitaFile {
  std::uint64_t volume = 0;
  std::uint64_t numero = 0;
  friend bool operator==(const IdentitaFile&, const IdentitaFile&) = default;
};

// A file created afresh, never one already there; held while open (a lock on
// POSIX, sharing nothing on Windows), so that rimuovi_se_abbandonato() never
// takes it from a living writer.
class FileNuovo : public FileInScrittura {
 public:
  // The file created at `percorso`, or why it could not be.
  static Risultato<std::unique_ptr<FileNuovo>> crea(const QString& percorso);

  // Gives it the permission bits of `originale` (POSIX only: Windows has
  // none), or says why not; a file system that keeps none is not a failure.
  [[nodiscard]] Riuscita permessi_di(const QString& originale);

 private:
  FileNuovo() = default;
};

// A file already there, opened to add bytes at its end; what was added can be
// cut back, and what is there read through the same handle, so that what is
// checked and what is cut are one file. The file is not created: an addition
// goes only where a file is.
class FileInCoda : public FileInScrittura {
 public:
  // The file at `percorso` (a link followed) opened at its end, or why it could not be.
  static Risultato<std::unique_ptr<FileInCoda>> apri(const QString& percorso);

  // Its length when it was opened: where the addition begins.
  qint64 lunghezza() const { return lunghezza_; }
  const IdentitaFile& identita() const { return identita_; }
  // At most `quanti` bytes from offset `da`; fewer where the file ends first.
  Risultato<QByteArray> leggi(qint64 da, qint64 quanti);
  // Back to `lunghezza` bytes (not yet synced).
  Riuscita tronca(qint64 lunghezza);

 private:
  FileInCoda() = default;
  qint64 lunghezza_ = 0;
  IdentitaFile identita_;
};

// A small file of the program's own (a record), read whole with a bound:
// never through a link, never waiting on a FIFO, never more than `massimo`
// bytes. Nothing where no entry has that name; the reason (in words that
// follow "«name»": "è una cartella", ...) where the entry is not a plain file
// of one name or is longer.
Risultato<std::optional<QByteArray>> leggi_file_piccolo(const QString& percorso, qint64 massimo);

// At most `quanti` bytes from offset `da`; fewer where the file ends first.
Risultato<QByteArray> leggi_parte(const QString& percorso, qint64 da, qint64 quanti);

// Removes `percorso` if it is a temporary its writer left: a plain file (not
// a link, a FIFO, a device or a folder) of one name, last changed before
// `limite`, that nobody holds: not its writer (a FileNuovo), nor another
// program with a lock of any kind (POSIX) or open at all (Windows). The
// checks and the removal are of one file, opened once. True where removed.
bool rimuovi_se_abbandonato(const QString& percorso, const QDateTime& limite);

// Removes the file; nothing to do when it is not there.
Riuscita rimuovi_file(const QString& percorso);

// Syncs the folder's own entries (a file removed from it) where the system can.
Riuscita sincronizza_cartella(const QString& cartella);

// `da` takes the place of `a` in one step, and that step is on the disk:
// after the rename the folder is synced where the system can. Retried for a
// moment where another program holds `a` (Windows).
struct Rinominato {
  // Empty when the folder is synced too; otherwise why the rename may not
  // last a power cut (the file has taken the place of the old one all the same).
  QString cartella_non_sincronizzata;
};
Risultato<Rinominato> rinomina_sopra(const QString& da, const QString& a);

// On Windows, how often and how far apart (ms) a rename refused for a file in
// use is tried again: about one second in all.
constexpr int kTentativiDiRinomina = 40;
constexpr int kPausaTraITentativi = 25;

}  // namespace sistema
