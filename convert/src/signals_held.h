// Holding back the signals that end a program from the terminal or the
// session while an import appends its records.
#pragma once

namespace tessel_convert {

// For its lifetime, SIGINT, SIGTERM, SIGHUP and SIGQUIT wait: the append
// finishes (or is taken back) before one of them takes its effect, which it
// takes afterwards, as the program had it (ended, or its own handler run).
// It holds in every thread of the program, not only the one that made it:
// a signal to the process is delivered to any thread that does not block it
// (Qt's event reader, a search thread), so a mask of the calling thread's
// alone would let it end the program in the middle.  Signals the program
// ignores stay ignored.  Holds may overlap, in one thread or several; the
// signals wait until the last ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
};

}  // namespace tessel_convert
