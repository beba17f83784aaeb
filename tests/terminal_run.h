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
// Standard error is the terminal as well. Keys `typed_ahead` are typed on the
// terminal before the program starts. An `environment` entry "NAME=value"
// is added to the program's; one that begins with TOMEDESK_FAULT runs the
// program with the fault counter.
void StartOnTerminal(TerminalRun& run, const std::filesystem::path& dir, bool input_from_terminal,
                     std::string_view typed_ahead = {}, const std::string& environment = {});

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

// What the terminal's input still holds for the next program that reads
// it, such as the shell after the program's end; read without waiting.
std::string UnreadInput(const TerminalRun& run);

// The terminal's modes now (the program may have ended).
struct termios CurrentModes(const TerminalRun& run);

// Flags and control characters are the same.
bool SameModes(const struct termios& a, const struct termios& b);

// A run of the program as a job of a shell on a fresh terminal. A
// job-control parent stands in for the shell: it leads the terminal's
// session, starts the program in a process group of its own, in the
// foreground or in the background, and then plays the script. Standard
// input and output are the terminal.
enum class JobScript {
  kToItsEnd,          // waits for the end; a program that stops is noted, then killed
  kSuspendAndResume,  // at the key wait: Ctrl-Z, the terminal back to the shell, `fg`, a key
};

struct JobOutcome {
  int Status = -1;                         // the program's wait status at its end
  bool StoppedOnTheWay = false;            // kToItsEnd: the program stopped
  bool ReachedTheWait = false;             // kSuspendAndResume: the wait's modes appeared
  bool StoppedByCtrlZ = false;
  bool ModesRestoredWhileStopped = false;  // the terminal's modes from before the program
  bool WaitModesAfterResume = false;       // without line mode again after `fg`
  std::string Output;                      // every byte the terminal showed
};

JobOutcome RunAsJob(const std::filesystem::path& dir, bool foreground, JobScript script);

}  // namespace terminal_run

#endif  // TOMEDESK_TESTS_TERMINAL_RUN_H_
