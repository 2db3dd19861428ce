#pragma once
// The few file operations that whole-or-nothing writes and the lock are made
// of, through the system's own calls (file_di_sistema_posix.cpp,
// file_di_sistema_win.cpp): each one checked, none left to a buffer that may
// fail later, and every failure given as the system's reason in Italian.

#include <cstdint>
#include <memory>

#include <QByteArray>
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

// A file created afresh, never one already there; held while open, so that
// in_scrittura() tells it from one whose writer has died.
class FileNuovo : public FileInScrittura {
 public:
  // The file created at `percorso`, or why it could not be.
  static Risultato<std::unique_ptr<FileNuovo>> crea(const QString& percorso);

  // Gives it the permission bits of `originale` (POSIX only: Windows has none).
  void permessi_di(const QString& originale);

 private:
  FileNuovo() = default;
};

// A file already there, opened to add bytes at its end; what was added can be
// cut back. The file is not created: an addition goes only where a file is.
class FileInCoda : public FileInScrittura {
 public:
  // The file at `percorso` opened at its end, or why it could not be.
  static Risultato<std::unique_ptr<FileInCoda>> apri(const QString& percorso);

  // Its length when it was opened: where the addition begins.
  qint64 lunghezza() const { return lunghezza_; }
  // Back to `lunghezza` bytes (not yet synced).
  Riuscita tronca(qint64 lunghezza);

 private:
  FileInCoda() = default;
  qint64 lunghezza_ = 0;
};

// The whole file's bytes, read without any sharing refused to others.
Risultato<QByteArray> leggi_file(const QString& percorso);

// At most `quanti` bytes from offset `da`; fewer where the file ends first.
Risultato<QByteArray> leggi_parte(const QString& percorso, qint64 da, qint64 quanti);

// Whether a living program holds `percorso` as a FileNuovo: its lock (POSIX)
// or its open handle (Windows). False for one nobody holds.
bool in_scrittura(const QString& percorso);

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
