// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files in the working folder written whole or not at all: a temporary file
// beside the one replaced, written, synced, then renamed over it.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "sistema/cartella.h"
#include "sistema/risultato.h"

namespace sistema {

// Our own temporary files are "<name>" + kMarcaTemporaneo + kCifreTemporaneo
// random characters (a-z, 0-9) + kFineTemporaneo: long names must leave room
// for them, and stale ones are recognised by the whole form, never by the
// mark alone (a user's "relazione.boussinesq-giugno" is not one of them).
inline const QString kMarcaTemporaneo = QStringLiteral(".boussinesq-");
constexpr int kCifreTemporaneo = 5;
inline const QString kFineTemporaneo = QStringLiteral("~");

// Whether `nome` has the whole form of one of our temporary files.
bool e_un_temporaneo(const QString& nome);

// The temporary file that "nome" is written to before it replaces it, with
// its random part as "X"s: as long as every real one.
QString modello_temporaneo(const QString& nome);

// Why "nome" cannot be written: a folder, a FIFO, a device or a socket in its
// place, or permission bits that forbid writing. A symbolic link is followed,
// as editors do.
Riuscita scrivibile(const Cartella& cartella, const QString& nome);

// What a replace did: the new bytes have taken the old file's place, and
// `non_confermato` is empty, or says why the system did not confirm that the
// change is on the disk (it may not survive a power cut).
struct Sostituito {
  QString non_confermato;
};

// What the user reads of a file so written: `scritto` names it as written
// ("Il diagramma «intelaiata.jpg» è stato scritto"), `motivo` is non_confermato.
QString scritto_non_confermato(const QString& scritto, const QString& motivo);

class FileNuovo;

// A replacement written in pieces: the temporary file is made at once, and
// takes the old file's place only when concluded; dropped before, it goes.
class Sostituzione {
 public:
  static Risultato<std::unique_ptr<Sostituzione>> inizia(const Cartella& cartella, const QString& nome);
  ~Sostituzione();
  Sostituzione(const Sostituzione&) = delete;
  Sostituzione& operator=(const Sostituzione&) = delete;

  // A failed write ends it: the temporary is removed, the old file stays.
  Riuscita scrivi(const QByteArray& dati);
  // Synced, closed and renamed over the old file.
  Risultato<Sostituito> concludi();
  // Where the new bytes are until then.
  const QString& temporaneo() const { return temporaneo_; }

 private:
  Sostituzione(QString destinazione, QString temporaneo, std::unique_ptr<FileNuovo> file);
  Motivo fallita(QString motivo);

  QString destinazione_;
  QString temporaneo_;
  std::unique_ptr<FileNuovo> file_;
  bool concluso_ = false;
};

// Replaces "nome" (or the file a link of that name points to) whole or not at
// all, keeping its permission bits; the reason is the user's to read.
Risultato<Sostituito> sostituisci_file(const Cartella& cartella, const QString& nome, const QByteArray& dati);

// Whether the file holds `testo`, read a megabyte at a time; nothing (and no
// error) when there is no such file.
Risultato<std::optional<bool>> contiene(const Cartella& cartella, const QString& nome, QByteArrayView testo);

// A copy of `da` as `a`, replaced whole or not at all, read and written a
// megabyte at a time: memory does not grow with the file.
Risultato<Sostituito> copia_file(const Cartella& cartella, const QString& da, const QString& a);

// Whether the program writes a file of this name in the folder (and so
// makes temporaries for it).
using FileNostro = std::function<bool(const QString& nome)>;

// Removes temporaries of ours left in the folder by a killed run: files of
// the whole form, for a file that `nostro` accepts, plain and of one name,
// that no living program holds (the writer holds each one while it writes: a
// lock on POSIX, its open handle on Windows; another program's lock or handle
// counts too). Never a link, a folder, a FIFO, or another name.
void rimuovi_temporanei_orfani(const Cartella& cartella, const FileNostro& nostro);

}  // namespace sistema
