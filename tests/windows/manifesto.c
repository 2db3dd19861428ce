// SPDX-License-Identifier: GPL-3.0-or-later
/* Prints the application manifest of an executable: its resource 1 of the
 * manifest type, as the system reads it before the program starts.
 * Usage: manifesto.exe PROGRAM.exe */
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    fwprintf(stderr, L"uso: manifesto PROGRAMMA.exe\n");
    return 2;
  }
  HMODULE m = LoadLibraryExW(argv[1], NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!m) {
    fwprintf(stderr, L"non si apre: %ls (errore %lu)\n", argv[1], GetLastError());
    return 1;
  }
  HRSRC r = FindResourceW(m, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  if (!r) {
    fwprintf(stderr, L"nessun manifesto in %ls\n", argv[1]);
    return 1;
  }
  const DWORD n = SizeofResource(m, r);
  const void* dati = LockResource(LoadResource(m, r));
  if (!dati || fwrite(dati, 1, n, stdout) != n) return 1;
  return 0;
}
