// SPDX-License-Identifier: GPL-3.0-or-later
/* A logoff as Windows makes it, for one program: every top-level window of
 * the process asked WM_QUERYENDSESSION, then the main window told
 * WM_ENDSESSION. Windows
 * then ends the process at once; the caller does (under wine, TerminateProcess
 * waits for a thread inside a system call, which Windows does not).
 * Prints how long the question took to be answered, in milliseconds, and
 * the size FILE had when it was asked (-1 if it was not there).
 * Usage: fine_sessione.exe TEXT FILE  (TEXT: a text the main window's title holds) */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

typedef struct {
  DWORD pid;
  HWND finestre[64];
  int n;
} Processo;

static BOOL CALLBACK raccogli(HWND h, LPARAM l) {
  Processo* p = (Processo*)l;
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == p->pid && p->n < 64) p->finestre[p->n++] = h;
  return TRUE;
}

typedef struct {
  const wchar_t* testo;
  HWND trovata;
} Ricerca;

static BOOL CALLBACK cerca(HWND h, LPARAM l) {
  Ricerca* r = (Ricerca*)l;
  wchar_t titolo[512];
  if (IsWindowVisible(h) && GetWindowTextW(h, titolo, 512) > 0 && wcsstr(titolo, r->testo)) {
    r->trovata = h;
    return FALSE;
  }
  return TRUE;
}

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    fwprintf(stderr, L"uso: fine_sessione TESTO FILE\n");
    return 2;
  }
  Ricerca r = {argv[1], NULL};
  EnumWindows(cerca, (LPARAM)&r);
  HWND principale = r.trovata;
  if (!principale) {
    fwprintf(stderr, L"nessuna finestra \"%ls\"\n", argv[1]);
    return 1;
  }
  Processo p = {0};
  GetWindowThreadProcessId(principale, &p.pid);
  EnumWindows(raccogli, (LPARAM)&p);
  WIN32_FILE_ATTRIBUTE_DATA dati;
  const long long dimensione = GetFileAttributesExW(argv[2], GetFileExInfoStandard, &dati)
                                   ? ((long long)dati.nFileSizeHigh << 32 | dati.nFileSizeLow)
                                   : -1;
  const ULONGLONG inizio = GetTickCount64();
  for (int i = 0; i < p.n; ++i) {
    DWORD_PTR risposta = 0;
    if (!SendMessageTimeoutW(p.finestre[i], WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000,
                             &risposta)) {
      fwprintf(stderr, L"nessuna risposta a WM_QUERYENDSESSION in 60 s\n");
      return 1;
    }
    if (!risposta) {
      fwprintf(stderr, L"il programma ha rifiutato la fine della sessione\n");
      return 1;
    }
  }
  const ULONGLONG risposto = GetTickCount64();
  /* The process may be ended as soon as one window has handled WM_ENDSESSION:
   * the main window's is the one that counts. */
  DWORD_PTR risposta = 0;
  SendMessageTimeoutW(principale, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 60000, &risposta);
  wprintf(L"%llu %lld\n", risposto - inizio, dimensione);
  return 0;
}
