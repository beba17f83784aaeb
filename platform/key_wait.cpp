// The failure report's wait for a key (declared in platform/console.h).
// The terminal is without echo and line mode only while it waits, and
// every signal that ends the program meanwhile gives the terminal its
// modes back first.

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>

#include "platform/console.h"

namespace {

// The signals whose default action ends the program and that a user, the
// terminal or the system sends to a program waiting at a terminal.
constexpr std::array<int, 7> kEndingSignals = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGALRM, SIGUSR1, SIGUSR2};

using SignalActions = std::array<struct sigaction, kEndingSignals.size()>;

// The terminal's modes from before the wait, for the signal handler.
struct termios saved_modes;

// Gives the terminal its modes back, then ends the program as the signal
// ends it: the action was reset to the default on entry, and the signal,
// raised again and let through, is delivered at once.
extern "C" void RestoreModesAndEnd(int signal_number) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  ::raise(signal_number);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

// Catches every ending signal that is not ignored (a signal ignored by the
// caller, as under nohup, stays ignored); `previous` keeps the actions.
void CatchEndingSignals(SignalActions& previous) {
  struct sigaction action = {};
  action.sa_handler = RestoreModesAndEnd;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);  // one at a time
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(kEndingSignals[i], &action, nullptr);
  }
}

void RestoreSignalActions(const SignalActions& previous) {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) ::sigaction(kEndingSignals[i], &previous[i], nullptr);
}

}  // namespace

bool MayWaitForKey() { return StandardStreamsAreTerminals() && ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

void WaitForKey() {
  struct timespec pause = {0, 200 * 1000 * 1000};
  ::nanosleep(&pause, nullptr);
  if (::tcgetattr(STDIN_FILENO, &saved_modes) != 0) return;
  // The handlers come first: a signal from here on finds the modes to restore.
  SignalActions previous;
  CatchEndingSignals(previous);
  struct termios raw = saved_modes;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // Keys typed ahead are dropped before the new modes hold, so a key typed
  // once they hold is the one that ends the wait.
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  char key;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  RestoreSignalActions(previous);
}
