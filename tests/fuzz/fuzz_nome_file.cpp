// SPDX-License-Identifier: GPL-3.0-or-later
// Any NOME FILE: no crash, and an accepted name stays a plain file name in
// the working folder.
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "output/nome_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n) {
  const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(n));
  if (!output::controlla_nome_file(nome)) return 0;
  const QString file = nome + QStringLiteral(".html");
  if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || file.size() > 255 ||
      file.toUtf8().size() > 255)
    std::abort();
  for (QChar c : nome)
    if (c.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(c)) std::abort();
  return 0;
}
