#include "platform/console_system.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/console.h"

bool PrepareStandardOutput() {
  ::signal(SIGPIPE, SIG_IGN);  // a closed pipe shows as a failed write instead
  ::signal(SIGXFSZ, SIG_IGN);  // so does a file-size limit (EFBIG), which would kill the run
  return ::isatty(STDOUT_FILENO) == 1;
}

// The one control sequence the program sends, so it passes untranslated.
int ClearTerminal(OutputBuffer& out) { return out.Append("\x1b[H\x1b[2J"); }

bool StandardStreamsAreTerminals() {
  return ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
}

bool StandardErrorIsStandardOutput() {
  struct stat out, error;
  if (::fstat(STDOUT_FILENO, &out) == 0 && ::fstat(STDERR_FILENO, &error) == 0 && out.st_dev == error.st_dev &&
      out.st_ino == error.st_ino) {
    return true;
  }
  return ::isatty(STDOUT_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
}

bool WaitsAtEveryEnd() { return false; }
