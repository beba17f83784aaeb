#ifndef TOMEDESK_TESTS_TERMINAL_RUN_H_
#define TOMEDESK_TESTS_TERMINAL_RUN_H_

#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <string>
#include <string_view>

// Runs of the built program on a pseudo-terminal, watched as they go.
// Every wait is for an event (a text seen, a mode set, the program's end);
// the minute after which a wait gives up only keeps a broken run from
// hanging the suite.

namespace terminal_run {

struct TerminalRun {
  TerminalRun() = default;
  ~TerminalRun();  // kills a program still running
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  pid_t Pid = -1;
  int Terminal = -1;       // the controlling side of the pseudo-terminal
  struct termios Before;   // the terminal's modes before the program started
  std::string Output;      // every byte the terminal showed so far
  int Status = 0;          // the wait status, once WaitForEnd has returned
};

// Starts the program in dir as the session leader of a fresh terminal,
// which is its standard output and, when `input_from_terminal`, its
// standard input (else /dev/null). Output passes the terminal unchanged
// (no CR is added before LF), so tests compare the bytes the program sent.
// Standard error stays the test's own. Keys `typed_ahead` are typed on the
// terminal before the program starts.
void StartOnTerminal(TerminalRun& run, const std::filesystem::path& dir, bool input_from_terminal,
                     std::string_view typed_ahead = {});

// Reads until Output holds text; false when the program closed the
// terminal first.
bool ReadUntil(TerminalRun& run, std::string_view text);

// Waits until the terminal is without line mode (the key wait has begun);
// false when the program ended first.
bool WaitForKeyWaitModes(TerminalRun& run);

// Types keys on the terminal's keyboard.
void Type(TerminalRun& run, std::string_view keys);

// Reads the rest of the output and waits for the program's end; returns
// the wait status.
int WaitForEnd(TerminalRun& run);

// The terminal's modes now (the program may have ended).
struct termios CurrentModes(const TerminalRun& run);

// Flags and control characters are the same.
bool SameModes(const struct termios& a, const struct termios& b);

}  // namespace terminal_run

#endif  // TOMEDESK_TESTS_TERMINAL_RUN_H_
