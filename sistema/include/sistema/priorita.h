// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the worker threads stand beside the UI thread: the writer gives way to
// it and keeps off its processor; a hand-off starts the desktop's programs
// as ordinary ones.
// Speed only: the window's answer 0.35-0.8 ms sooner than with a nice value
// alone, the files on disk no later (bench/README.md, "Where the time goes").

namespace sistema {

// Lowers the calling thread's priority below the UI thread's: when both are
// ready on one processor (Linux often wakes the writer on the UI thread's
// own), the window answers first and the writer takes the rest; waking the
// thread does not stop the UI thread. The thread still gets the processor
// whenever the UI thread does not need it.
void cedi_al_filo_dell_interfaccia();

// The processor the calling thread runs on now; -1 where the writer need not
// know it (Windows runs a ready UI thread at once, ahead of a lower one).
int processore_attuale();

// Keeps the calling worker thread off `processore`, the one the UI thread
// was on as it handed the work over, until the next call. On Linux the woken
// writer lands there, and even at a lower priority a running batch thread
// keeps the processor for its slice (up to 3 ms) once the UI thread has
// waited for the display server: the window would answer that much later.
// Where the thread was allowed two processors or fewer, or `processore` is
// -1, it runs wherever it was allowed.
void lascia_il_processore(int processore);

// How many processors the program may run on (those the calling thread is
// allowed, as `taskset` or a container sets them).
int processori_consentiti();

// On a hand-off's thread, started with the UI thread's priority
// (consegna.h). On Windows it gives way as the writer does: ShellExecute works
// inside the program, and a new process's priority does not come from the
// thread that starts it. On Linux it keeps the UI thread's: its only work is
// to start the opener, which inherits the thread's priority, and the image
// viewer from it.
void cedi_nella_consegna();

}  // namespace sistema
