#include "tests/terminal_run.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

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

}  // namespace

TerminalRun::~TerminalRun() {
  if (Pid > 0) {
    ::kill(Pid, SIGKILL);
    ::waitpid(Pid, nullptr, 0);
  }
  if (Terminal >= 0) ::close(Terminal);
}

void StartOnTerminal(TerminalRun& run, const std::filesystem::path& dir, bool input_from_terminal,
                     std::string_view typed_ahead) {
  int program_side = -1;
  if (::openpty(&run.Terminal, &program_side, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty");
  struct termios modes;
  ::tcgetattr(program_side, &modes);
  modes.c_oflag &= static_cast<tcflag_t>(~OPOST);
  ::tcsetattr(program_side, TCSANOW, &modes);
  ::tcgetattr(program_side, &run.Before);
  Type(run, typed_ahead);
  run.Pid = ::fork();
  if (run.Pid == 0) {
    ::close(run.Terminal);
    if (::login_tty(program_side) != 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    if (!input_from_terminal) ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO);
    // A run ended by SIGQUIT leaves no core file behind.
    const struct rlimit no_core = {0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    ::execl(TOMEDESK_BINARY, TOMEDESK_BINARY, static_cast<char*>(nullptr));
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

struct termios CurrentModes(const TerminalRun& run) {
  struct termios modes;
  if (::tcgetattr(run.Terminal, &modes) != 0) throw std::runtime_error("tcgetattr");
  return modes;
}

bool SameModes(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace terminal_run
