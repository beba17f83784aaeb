#include "tests/terminal_run.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <sys/ioctl.h>

namespace terminal_run {

namespace {

using Clock = std::chrono::steady_clock;

// Only a run that is broken takes this long.
Clock::time_point GiveUpTime() { return Clock::now() + std::chrono::minutes(1); }

// Reads what the terminal has within `wait_ms`; false at its end (every
// copy of the program's side closed).
bool ReadSome(TerminalRun& run, int wait_ms) {
  struct pollfd ready = {run.Terminal, POLLIN, 0};
  int polled = ::poll(&ready, 1, wait_ms);
  if (polled < 0 && errno == EINTR) return true;
  if (polled <= 0) return polled == 0;
  char buffer[4096];
  ssize_t n = ::read(run.Terminal, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n <= 0) return false;  // EIO: the program's side is closed
  run.Output.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool Ended(TerminalRun& run) {
  if (run.Pid < 0) return true;
  if (::waitpid(run.Pid, &run.Status, WNOHANG) != run.Pid) return false;
  run.Pid = -1;
  return true;
}

// A fresh terminal whose output passes unchanged: run gets its
// controlling side and its modes; the program's side is returned.
int OpenTerminal(TerminalRun& run) {
  int program_side = -1;
  if (::openpty(&run.Terminal, &program_side, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  struct termios modes;
  ::tcgetattr(program_side, &modes);
  modes.c_oflag &= static_cast<tcflag_t>(~OPOST);
  ::tcsetattr(program_side, TCSANOW, &modes);
  ::tcgetattr(program_side, &run.Before);
  return program_side;
}

}  // namespace

TerminalRun::~TerminalRun() {
  if (Pid > 0) {
    ::kill(Pid, SIGKILL);
    ::waitpid(Pid, nullptr, 0);
  }
  if (Terminal >= 0) ::close(Terminal);
}

void StartOnTerminal(TerminalRun& run, const std::filesystem::path& dir, bool input_from_terminal,
                     std::string_view typed_ahead, const std::string& environment) {
  int program_side = OpenTerminal(run);
  Type(run, typed_ahead);
  run.Pid = ::fork();
  if (run.Pid == 0) {
    ::close(run.Terminal);
    if (::login_tty(program_side) != 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!input_from_terminal) ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    // A run ended by SIGQUIT leaves no core file behind.
    const struct rlimit no_core = {0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    const char* program = TOMEDESK_BINARY;
    if (!environment.empty()) {
      ::putenv(const_cast<char*>(environment.c_str()));
      if (environment.rfind("TOMEDESK_FAULT", 0) == 0) program = TOMEDESK_FAULT_BINARY;
    }
    ::execl(program, program, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(program_side);
  if (run.Pid < 0) throw std::runtime_error("fork");
}

bool ReadUntil(TerminalRun& run, std::string_view text) {
  for (auto give_up = GiveUpTime(); run.Output.find(text) == std::string::npos;) {
    if (Clock::now() > give_up || !ReadSome(run, 100)) return false;
  }
  return true;
}

bool WaitForKeyWaitModes(TerminalRun& run) {
  const struct timespec step = {0, 1000 * 1000};
  for (auto give_up = GiveUpTime(); (CurrentModes(run).c_lflag & ICANON) != 0;) {
    if (Clock::now() > give_up || Ended(run)) return false;
    ::nanosleep(&step, nullptr);
  }
  return true;
}

void Type(TerminalRun& run, std::string_view keys) {
  if (::write(run.Terminal, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
    throw std::runtime_error("typing failed");
  }
}

int WaitForEnd(TerminalRun& run) {
  for (auto give_up = GiveUpTime(); Clock::now() <= give_up && ReadSome(run, 100);) {
  }
  if (run.Pid > 0 && ::waitpid(run.Pid, &run.Status, 0) == run.Pid) run.Pid = -1;
  return run.Status;
}

std::string UnreadInput(const TerminalRun& run) {
  char name[128];
  if (::ptsname_r(run.Terminal, name, sizeof name) != 0) throw std::runtime_error("ptsname");
  int reader = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (reader < 0) throw std::runtime_error("open the terminal");
  // Without line mode a part of a line is there to be read as well.
  struct termios before, raw;
  ::tcgetattr(reader, &before);
  raw = before;
  raw.c_lflag &= static_cast<tcflag_t>(~ICANON);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(reader, TCSANOW, &raw);
  std::string unread;
  char buffer[256];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) unread.append(buffer, static_cast<std::size_t>(n));
  ::tcsetattr(reader, TCSANOW, &before);
  ::close(reader);
  return unread;
}

struct termios CurrentModes(const TerminalRun& run) {
  struct termios modes;
  if (::tcgetattr(run.Terminal, &modes) != 0) throw std::runtime_error("tcgetattr");
  return modes;
}

bool SameModes(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

namespace {

// What the job-control parent saw, sent to the test through a pipe.
struct JobReport {
  int Status = -1;
  bool StoppedOnTheWay = false, ReachedTheWait = false, StoppedByCtrlZ = false;
  bool ModesRestoredWhileStopped = false, WaitModesAfterResume = false;
};

bool WithoutLineMode(int terminal) {
  struct termios modes;
  return ::tcgetattr(terminal, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
}

// Waits until the terminal is without line mode; false when the program
// ended first (its status then in `status`) or a minute passed.
bool AwaitWaitModes(pid_t program, int terminal, int& status) {
  const struct timespec step = {0, 1000 * 1000};
  for (auto give_up = GiveUpTime(); !WithoutLineMode(terminal);) {
    if (Clock::now() > give_up || ::waitpid(program, &status, WNOHANG) == program) return false;
    ::nanosleep(&step, nullptr);
  }
  return true;
}

void PlayScript(JobScript script, pid_t program, int keyboard, int terminal, const struct termios& before,
                JobReport& report) {
  if (script == JobScript::kToItsEnd) {
    ::waitpid(program, &report.Status, WUNTRACED);
    if (WIFSTOPPED(report.Status)) {
      report.StoppedOnTheWay = true;
      ::kill(program, SIGKILL);
      ::waitpid(program, &report.Status, 0);
    }
    return;
  }
  report.ReachedTheWait = AwaitWaitModes(program, terminal, report.Status);
  if (!report.ReachedTheWait) return;
  if (::write(keyboard, "\x1a", 1) != 1) return;  // Ctrl-Z
  ::waitpid(program, &report.Status, WUNTRACED);
  report.StoppedByCtrlZ = WIFSTOPPED(report.Status) && WSTOPSIG(report.Status) == SIGTSTP;
  if (!report.StoppedByCtrlZ) return;
  struct termios modes;
  report.ModesRestoredWhileStopped = ::tcgetattr(terminal, &modes) == 0 && SameModes(modes, before);
  // As a shell does: it takes the terminal while the job is stopped, its
  // line editor sets the modes it reads commands in, and `fg` hands the
  // terminal back and continues the job.
  ::tcsetpgrp(terminal, ::getpgrp());
  ::tcsetattr(terminal, TCSANOW, &before);
  ::tcsetpgrp(terminal, program);
  ::kill(-program, SIGCONT);
  report.WaitModesAfterResume = AwaitWaitModes(program, terminal, report.Status);
  if (!report.WaitModesAfterResume) return;
  if (::write(keyboard, "x", 1) != 1) return;
  ::waitpid(program, &report.Status, 0);
}

// The job-control parent, in a child of the test: never returns.
[[noreturn]] void LeadJob(const std::filesystem::path& dir, bool foreground, JobScript script, int keyboard,
                          int terminal, int report_fd) {
  struct termios before;
  // The parent changes the terminal's foreground group from the background.
  ::signal(SIGTTOU, SIG_IGN);
  if (::setsid() < 0 || ::ioctl(terminal, TIOCSCTTY, 0) != 0 || ::tcgetattr(terminal, &before) != 0) ::_exit(127);
  int go[2];
  if (::pipe(go) != 0) ::_exit(127);
  pid_t program = ::fork();
  if (program == 0) {
    ::signal(SIGTTOU, SIG_DFL);
    ::setpgid(0, 0);
    char ready;
    ::close(go[1]);
    if (::read(go[0], &ready, 1) != 1) ::_exit(127);
    ::dup2(terminal, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::close(terminal);
    ::close(keyboard);
    ::close(report_fd);
    const struct rlimit no_core = {0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::execl(TOMEDESK_BINARY, TOMEDESK_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::setpgid(program, program);
  if (foreground) ::tcsetpgrp(terminal, program);
  if (::write(go[1], "g", 1) != 1) ::_exit(127);
  JobReport report;
  PlayScript(script, program, keyboard, terminal, before, report);
  // A script cut short leaves no program behind.
  if (::waitpid(program, nullptr, WNOHANG) == 0) {
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
  }
  bool sent = ::write(report_fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  ::_exit(sent ? 0 : 127);
}

}  // namespace

JobOutcome RunAsJob(const std::filesystem::path& dir, bool foreground, JobScript script) {
  TerminalRun run;
  int terminal = OpenTerminal(run);
  int report_pipe[2];
  if (::pipe(report_pipe) != 0) throw std::runtime_error("pipe");
  pid_t leader = ::fork();
  if (leader == 0) {
    ::close(report_pipe[0]);
    LeadJob(dir, foreground, script, run.Terminal, terminal, report_pipe[1]);
  }
  ::close(terminal);
  ::close(report_pipe[1]);
  if (leader < 0) throw std::runtime_error("fork");
  run.Pid = leader;
  JobReport report;
  std::size_t received = 0;
  // The terminal is read while the parent plays, so that the program never
  // waits for room on it.
  for (auto give_up = GiveUpTime(); Clock::now() <= give_up;) {
    ReadSome(run, 0);
    struct pollfd ready = {report_pipe[0], POLLIN, 0};
    if (::poll(&ready, 1, 10) <= 0) continue;
    ssize_t n = ::read(report_pipe[0], reinterpret_cast<char*>(&report) + received, sizeof report - received);
    if (n <= 0) break;
    received += static_cast<std::size_t>(n);
  }
  ::close(report_pipe[0]);
  // What the terminal still holds; it ends when the parent's session does.
  for (struct pollfd ready = {run.Terminal, POLLIN, 0}; ::poll(&ready, 1, 0) > 0 && ReadSome(run, 0);) {
  }
  ::waitpid(leader, nullptr, 0);
  run.Pid = -1;
  JobOutcome outcome;
  if (received != sizeof report) return outcome;
  outcome.Status = report.Status;
  outcome.StoppedOnTheWay = report.StoppedOnTheWay;
  outcome.ReachedTheWait = report.ReachedTheWait;
  outcome.StoppedByCtrlZ = report.StoppedByCtrlZ;
  outcome.ModesRestoredWhileStopped = report.ModesRestoredWhileStopped;
  outcome.WaitModesAfterResume = report.WaitModesAfterResume;
  outcome.Output = run.Output;
  return outcome;
}

}  // namespace terminal_run
