// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder the program reads and writes in.

#include <QByteArray>
#include <QDir>
#include <QString>

#include "sistema/risultato.h"

namespace sistema {

// A folder whose name is not valid in the file system's encoding (Latin-1
// bytes on a UTF-8 system) is held open and reached through the process's own
// handle on it, so its files still go where the user started the program.
class Cartella {
 public:
  Cartella(const QDir& dir);  // NOLINT(google-explicit-constructor): a folder by path
  static Cartella corrente();
  // The folder named `nome` as the user gave it; on POSIX by `byte`, its name
  // as the system gave it (a command line's), which may not be valid UTF-8.
  // The reason where it is not a folder that can be opened.
  static Risultato<Cartella> di(const QString& nome, const QByteArray& byte);

  const QDir& dir() const { return dir_; }
  QString file(const QString& nome) const { return dir_.absoluteFilePath(nome); }
  // For messages: the folder as the user knows it.
  QString mostrato(const QString& nome = {}) const;

 private:
  QDir dir_;
  QString nome_mostrato_;
};

}  // namespace sistema
