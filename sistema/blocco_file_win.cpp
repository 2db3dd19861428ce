// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/blocco_file.h"

#include <windows.h>

#include <QDir>
#include <QFileInfo>

#include "sistema/errori_sistema.h"

namespace sistema {

Risultato<bool> Blocco::prova() {
  if (maniglia_ != -1) return true;
  const QString nativo = QDir::toNativeSeparators(percorso_);
  // Opened with no sharing: the next copy's open fails until this handle
  // closes, which also deletes the file, even when the process is killed.
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(nativo.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD codice = GetLastError();
    // Access is also refused to a lock file being deleted by the copy that held it.
    if (codice == ERROR_SHARING_VIOLATION || (codice == ERROR_ACCESS_DENIED && QFileInfo::exists(percorso_)))
      return false;
    return fallito(motivo_di_sistema(static_cast<int>(codice)));
  }
  maniglia_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

Blocco::~Blocco() {
  if (maniglia_ != -1) CloseHandle(reinterpret_cast<HANDLE>(maniglia_));
}

}  // namespace sistema
