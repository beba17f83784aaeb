// A console that cannot take the bytes at once: standard output is a
// non-blocking pipe that the reader empties slowly. Every byte must arrive,
// the failure report at the end included, as in a run whose console never
// waits.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

namespace fs = std::filesystem;

// Enough listed books for the console to outgrow any pipe buffer many
// times, then a listed name that is a folder: the run ends with a failure
// report after all of them.
void LayManyBooks(const fs::path& dir) {
  e2e::WriteFile(dir / "tomedesk.inp", "datei=liste.txt\r\nuser=77\r\n");
  e2e::WriteFile(dir / "liste.txt", "e.txt\r\nordner\r\n");
  std::string books = "Bestell-Nr\tAutor\tTitel\tGewicht in g\tID\r\n";
  for (int i = 1; i <= 12000; ++i) {
    books += std::to_string(i) + "\tAutor " + std::to_string(i) + "\tTitel Nummer " + std::to_string(i) +
             "\t300\t" + std::to_string(100000 + i) + "\r\n";
  }
  e2e::WriteFile(dir / "e.txt", books);
  fs::create_directory(dir / "ordner");
}

// Waits until the pipe holds all it can take, so that the program's next
// console write finds it full; or until the program has ended.
void AwaitFullPipe(int reader, pid_t pid) {
  int capacity = ::fcntl(reader, F_GETPIPE_SZ);
  for (;;) {
    int held = 0;
    if (::ioctl(reader, FIONREAD, &held) != 0 || held >= capacity) return;
    siginfo_t ended{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == pid) {
      return;
    }
    struct timespec pause = {0, 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
}

// Runs the program in dir with standard output a non-blocking pipe that is
// read a few bytes at a time once it is full. Returns the bytes read.
std::string RunIntoSlowPipe(const fs::path& dir, int* exit_code) {
  int out[2];
  if (::pipe(out) != 0) return "";
  ::fcntl(out[1], F_SETFL, ::fcntl(out[1], F_GETFL) | O_NONBLOCK);
  pid_t pid = e2e::StartWithConsole(dir, out);
  AwaitFullPipe(out[0], pid);
  std::string seen;
  char piece[100];
  for (ssize_t n; (n = ::read(out[0], piece, sizeof piece)) > 0;) seen.append(piece, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return seen;
}

TEST(SlowConsoleTest, EveryByteReachesANonBlockingPipeThatIsReadSlowly) {
  e2e::TempDir normal;
  LayManyBooks(normal.Path);
  e2e::RunResult expected = e2e::RunIn(normal.Path);
  ASSERT_GT(expected.Console.size(), 256u * 1024u);  // more than one full buffer
  ASSERT_NE(expected.Console.find("Pfad-/Datei-Zugriffsfehler in Modul TOMEDESK"), std::string::npos);

  e2e::TempDir slow;
  LayManyBooks(slow.Path);
  int exit_code = -1;
  std::string console = RunIntoSlowPipe(slow.Path, &exit_code);
  EXPECT_EQ(exit_code, expected.ExitCode);
  EXPECT_EQ(console.size(), expected.Console.size());
  EXPECT_TRUE(console == expected.Console) << "the console bytes differ";
  EXPECT_EQ(e2e::ReadTree(slow.Path), expected.Files);
}

}  // namespace
