// Holding back the signals that end a program from the terminal or the
// session while an import appends its records.
#pragma once

#include <signal.h>

namespace tessel_convert {

// Blocks SIGINT, SIGTERM, SIGHUP and SIGQUIT for its lifetime, so the append
// finishes (or is taken back) before one of them ends the process; it is
// delivered afterwards.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace tessel_convert
