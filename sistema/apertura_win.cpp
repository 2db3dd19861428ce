// SPDX-License-Identifier: GPL-3.0-or-later
#include "sistema/apertura.h"

#include "sistema/priorita.h"

#include <QDir>

#include <thread>
#include <utility>

#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

namespace sistema {

namespace {

bool apri_con_la_shell(const QUrl& url) {
  // ShellExecute wants a single-threaded apartment on the calling thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // A file by its native path, an address fully encoded, as the shell expects them.
  const QString bersaglio =
      url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString(QUrl::FullyEncoded);
  const auto esito = reinterpret_cast<INT_PTR>(ShellExecuteW(
      nullptr, nullptr, reinterpret_cast<const wchar_t*>(bersaglio.utf16()), nullptr, nullptr, SW_SHOWNORMAL));
  if (SUCCEEDED(com)) CoUninitialize();
  return esito > 32;  // lower values are the shell's error codes (no association, access denied, ...)
}

}  // namespace

void apri_sul_desktop(const QUrl& url, std::chrono::milliseconds, std::function<void(bool)> preso) {
  // An association can hang (a slow share, wine reading a pipe): never on the caller's thread.
  std::thread([url, preso = std::move(preso)] {
    cedi_nella_consegna();
    preso(apri_con_la_shell(url));
  }).detach();
}

}  // namespace sistema
