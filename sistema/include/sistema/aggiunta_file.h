// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bytes added at the end of a file whole or not at all, at a cost that does
// not grow with the file. Before the first byte goes, a record beside the file
// ("<nome>" + kSuffissoAggiunta) is written and synced, with the folder: which
// file it guards (its name and its identity), the file's length before the
// addition and a CRC-32 of the bytes just before that length (the tail that
// must stay), and, when the whole addition is known beforehand, its length and
// CRC-32. The addition is then written and synced, and the record removed.
// Whoever finds a record (a writer killed, a power cut) cuts the file back to
// the length it gives, unless the addition it names is there whole; but only
// where every part of it matches the file as it is and the cut lands where a
// whole piece ends. Any other record, or anything else under that name, is
// left as it is, and so is the file: the reason names it and says what to do.
// The caller holds the file's lock from before the record is read until it is
// removed: one writer at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "sistema/cartella.h"
#include "sistema/file_di_sistema.h"
#include "sistema/risultato.h"
#include "sistema/sostituzione_file.h"

namespace sistema {

inline const QString kSuffissoAggiunta = QStringLiteral(".aggiunta");
// A record is a few hundred bytes: anything longer is not one, and is not read.
constexpr qint64 kRegistroMassimo = 4096;
// How much of the file just before the addition a record's CRC covers.
constexpr qint64 kCodaControllata = 4096;

// What a record says.
struct RegistroAggiunta {
  QString file;  // the name (no folder) of the file added to
  IdentitaFile identita;
  qint64 prima = 0;            // the file's length before the addition
  std::uint32_t crc_coda = 0;  // of the kCodaControllata bytes (or fewer) before `prima`
  struct Prevista {
    qint64 dopo = 0;  // its length with the whole addition
    std::uint32_t crc = 0;
  };
  std::optional<Prevista> prevista;

  // Ends with a CRC-32 of everything before it: a record cut short or changed anywhere is not one.
  QByteArray testo() const;
  // Nothing where the text is not a whole record of this form.
  static std::optional<RegistroAggiunta> leggi(QByteArrayView testo);
  // Whether the text is a record of this form cut short while it was being
  // written (empty, or beginning as every record does, and not whole): since
  // a record is on the disk before the first byte is added, it guards nothing.
  static bool incompleto(QByteArrayView testo);
};

// Whether a cut may land after these bytes (the kCodaControllata, or fewer,
// just before it): they end a whole piece of what is added to the file.
using Confine = std::function<bool(QByteArrayView coda)>;

// Whether anything is there under the name of `nome`'s record (a link not followed).
bool aggiunta_in_sospeso(const Cartella& cartella, const QString& nome);

// Acts on a record left by an addition that did not end: the file cut back,
// or kept where the whole addition is there, and the record removed. Nothing
// to do when there is no record. Where what is there is not this file's
// record, or the cut would not land on a `confine`, both are left as they
// are, and the reason names them and says what to do.
Riuscita ripristina_aggiunta(const Cartella& cartella, const QString& nome, const Confine& confine);

class Aggiunta {
 public:
  // Begins adding to `nome`, which must exist and have no record beside it
  // (the caller has acted on one first); `prevista`, when given, is the whole
  // addition to come.
  static Risultato<std::unique_ptr<Aggiunta>> inizia(const Cartella& cartella, const QString& nome,
                                                     const QByteArray* prevista = nullptr);
  ~Aggiunta();  // not concluded: the file cut back and the record removed
  Aggiunta(const Aggiunta&) = delete;
  Aggiunta& operator=(const Aggiunta&) = delete;

  Riuscita scrivi(const QByteArray& dati);
  // The addition synced and the record removed; on a failure the file is cut
  // back first. `non_confermato`: as for sostituisci_file.
  Risultato<Sostituito> concludi();

 private:
  Aggiunta(QString file, QString registro, std::unique_ptr<FileInCoda> coda, bool prevista);
  Riuscita annulla();

  QString file_;
  QString registro_;
  std::unique_ptr<FileInCoda> coda_;
  bool prevista_ = false;  // the record names the whole addition
  bool concluso_ = false;
};

// The whole addition in one go.
Risultato<Sostituito> aggiungi_a_file(const Cartella& cartella, const QString& nome, const QByteArray& dati);

}  // namespace sistema
