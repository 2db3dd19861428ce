#pragma once
// Bytes added at the end of a file whole or not at all, at a cost that does
// not grow with the file. Before the first byte goes, a record beside the file
// ("<nome>" + kSuffissoAggiunta) is written and synced: the file's length
// before the addition and, when the whole addition is known beforehand, its
// length and CRC-32. The addition is then written and synced, and the record
// removed. Whoever finds a record (a writer killed, a power cut) cuts the file
// back to the length it gives, unless the addition it names is there whole.
// The caller holds the file's lock from before the record is read until it is
// removed: one writer at a time.

#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>

#include "sistema/cartella.h"
#include "sistema/file_di_sistema.h"
#include "sistema/risultato.h"
#include "sistema/sostituzione_file.h"

namespace sistema {

inline const QString kSuffissoAggiunta = QStringLiteral(".aggiunta");

// What a record says.
struct RegistroAggiunta {
  qint64 prima = 0;  // the file's length before the addition
  struct Prevista {
    qint64 dopo = 0;  // its length with the whole addition
    std::uint32_t crc = 0;
  };
  std::optional<Prevista> prevista;

  QByteArray testo() const;
  // Nothing where the text is not a whole record (cut short when it was written: nothing was added then).
  static std::optional<RegistroAggiunta> leggi(const QByteArray& testo);
};

// Whether a record of an unfinished addition to `nome` is there.
bool aggiunta_in_sospeso(const Cartella& cartella, const QString& nome);

// Acts on a record left by an addition that did not end: the file cut back,
// or kept where the whole addition is there, and the record removed. Nothing
// to do when there is no record.
Riuscita ripristina_aggiunta(const Cartella& cartella, const QString& nome);

class Aggiunta {
 public:
  // Begins adding to `nome`, which must exist, after any record left is acted
  // on; `prevista`, when given, is the whole addition to come.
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
