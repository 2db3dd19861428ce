#pragma once
// The worker threads (the writer, the hand-offs) give way to the UI thread.

namespace sistema {

// Lowers the calling thread's priority below the UI thread's: when both are
// ready on one processor (Linux often wakes the writer on the UI thread's
// own), the window answers first and the writer takes the rest; waking the
// thread does not stop the UI thread. The thread still gets the processor
// whenever the UI thread does not need it.
void cedi_al_filo_dell_interfaccia();

}  // namespace sistema
