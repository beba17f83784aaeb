// The failure report's wait for a key (declared in platform/console.h).
// The terminal is without echo and line mode only while it waits, and
// every signal that ends or stops the program meanwhile gives the terminal
// its modes back first; a program stopped by Ctrl-Z takes the wait's modes
// again when it goes on in the foreground.

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdint>

#include "platform/console.h"
#include "platform/linux/system_calls.h"

namespace {

// The signals whose default action ends the program and that a user, the
// terminal or the system sends to a program waiting at a terminal.
constexpr std::array<int, 7> kEndingSignals = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGALRM, SIGUSR1, SIGUSR2};
// Ctrl-Z and `fg`.
constexpr std::array<int, 2> kStopSignals = {SIGTSTP, SIGCONT};

using SignalActions = std::array<struct sigaction, kEndingSignals.size() + kStopSignals.size()>;

// The bytes of one key press (an arrow key's escape sequence, a UTF-8
// character) come at once; this is how long after the first they may.
constexpr std::int64_t kKeyPressNanoseconds = 50 * 1000 * 1000;

// The terminal's modes from before the wait, and the wait's own, for the
// signal handlers.
struct termios saved_modes, wait_modes;

bool InForeground() { return ::tcgetpgrp(STDIN_FILENO) == ::getpgrp(); }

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

// A program that goes on waiting takes the wait's modes again, but only
// in the foreground: continued in the background (`bg`), it leaves the
// terminal to the shell, and its read stops it until `fg` continues it.
void TakeWaitModes() {
  if (InForeground()) ::tcsetattr(STDIN_FILENO, TCSANOW, &wait_modes);
}

// Ctrl-Z: gives the terminal its modes back, then stops as the default
// action does, from inside the handler; going on (SIGCONT), it waits again.
// A stop that the system drops (an orphaned process group) goes on at once.
extern "C" void RestoreModesAndStop(int) {
  int saved_errno = errno;
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  struct sigaction stop = {}, handler;
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &handler);
  ::raise(SIGTSTP);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);  // stops here until continued
  ::sigprocmask(SIG_BLOCK, &only, nullptr);
  ::sigaction(SIGTSTP, &handler, nullptr);
  TakeWaitModes();
  errno = saved_errno;
}

extern "C" void TakeWaitModesAgain(int) {
  int saved_errno = errno;
  TakeWaitModes();
  errno = saved_errno;
}

// Catches every ending and stopping signal that is not ignored (a signal
// ignored by the caller, as under nohup, stays ignored); `previous` keeps
// the actions. The handlers run one at a time, and SIGTTOU is held off
// while they do, so that a change of modes never stops the program.
void CatchSignals(SignalActions& previous) {
  struct sigaction action = {};
  sigemptyset(&action.sa_mask);
  for (int signal_number : kEndingSignals) sigaddset(&action.sa_mask, signal_number);
  for (int signal_number : kStopSignals) sigaddset(&action.sa_mask, signal_number);
  sigaddset(&action.sa_mask, SIGTTOU);
  for (std::size_t i = 0; i < previous.size(); ++i) {
    int signal_number = i < kEndingSignals.size() ? kEndingSignals[i] : kStopSignals[i - kEndingSignals.size()];
    action.sa_flags = i < kEndingSignals.size() ? SA_RESETHAND : 0;
    action.sa_handler = i < kEndingSignals.size() ? RestoreModesAndEnd
                        : signal_number == SIGTSTP ? RestoreModesAndStop
                                                   : TakeWaitModesAgain;
    ::sigaction(signal_number, nullptr, &previous[i]);
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(signal_number, &action, nullptr);
  }
}

std::int64_t NowInNanoseconds() {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 * 1000 * 1000 + now.tv_nsec;
}

// Reads the rest of the key press begun by the byte just read: every byte
// that arrives within kKeyPressNanoseconds of it, so that none of them is
// left for the shell.
void ReadRestOfKeyPress() {
  const std::int64_t end = NowInNanoseconds() + kKeyPressNanoseconds;
  for (std::int64_t left = kKeyPressNanoseconds; left > 0; left = end - NowInNanoseconds()) {
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&input, 1, static_cast<int>((left + 999999) / 1000000));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (input.revents & POLLIN) == 0) return;
    char bytes[64];
    if (Uninterrupted([&] { return ::read(STDIN_FILENO, bytes, sizeof bytes); }) <= 0) return;
  }
}

void RestoreSignalActions(const SignalActions& previous) {
  for (std::size_t i = 0; i < previous.size(); ++i) {
    int signal_number = i < kEndingSignals.size() ? kEndingSignals[i] : kStopSignals[i - kEndingSignals.size()];
    ::sigaction(signal_number, &previous[i], nullptr);
  }
}

}  // namespace

bool MayWaitForKey() { return StandardStreamsAreTerminals() && InForeground(); }

void WaitForKey() {
  struct timespec pause = {0, 200 * 1000 * 1000};
  ::nanosleep(&pause, nullptr);
  if (::tcgetattr(STDIN_FILENO, &saved_modes) != 0) return;
  wait_modes = saved_modes;
  wait_modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  wait_modes.c_cc[VMIN] = 1;
  wait_modes.c_cc[VTIME] = 0;
  // The handlers come first: a signal from here on finds the modes to restore.
  SignalActions previous;
  CatchSignals(previous);
  // Keys typed ahead are dropped before the new modes hold, so a key typed
  // once they hold is the one that ends the wait.
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &wait_modes);
  char key;
  if (Uninterrupted([&] { return ::read(STDIN_FILENO, &key, 1); }) == 1) ReadRestOfKeyPress();
  // No handler may set the wait's modes again once they are given back.
  sigset_t stopping, before;
  sigemptyset(&stopping);
  for (int signal_number : kStopSignals) sigaddset(&stopping, signal_number);
  ::sigprocmask(SIG_BLOCK, &stopping, &before);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
  RestoreSignalActions(previous);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}
