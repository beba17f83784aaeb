// Whole runs started with standard streams closed: no file of the run may
// take descriptor 0, 1 or 2, or the console writes into it.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

using e2e::TempDir;
using e2e::WriteFile;

// An export whose book lines fill the console's 256 KiB buffer twice: the
// first full buffer is written out before the second is handed over, so
// surely while the page files are open.
void WriteLargeRun(const std::filesystem::path& dir) {
  WriteFile(dir / "tomedesk.inp", "datei=liste.txt\r\nuser=1\r\ngross=http://b.example/g\r\n");
  WriteFile(dir / "liste.txt", "e.txt\r\n");
  std::string rows = "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\r\n";
  for (int n = 1; n <= 8000; ++n) {
    std::string number = std::to_string(n);
    rows += "1" + number + "\tAutor " + number + "\tEin Titel, der die sechzig Stellen der Zeile fuellt " + number +
            "\t350\t12,50\r\n";
  }
  WriteFile(dir / "e.txt", rows);
}

// Runs the program in dir with the descriptors `closed` closed and, unless
// it is among them, standard output into the file `console`.
int RunWithClosed(const std::filesystem::path& dir, const std::vector<int>& closed,
                  const std::filesystem::path& console) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(::open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
    ::dup2(::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDOUT_FILENO);
    for (int fd : closed) ::close(fd);
    ::execl(TOMEDESK_BINARY, TOMEDESK_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// The same files with the same bytes; a difference is named, not printed.
void ExpectSameFiles(const std::map<std::string, std::string>& files,
                     const std::map<std::string, std::string>& expected) {
  for (const auto& [name, bytes] : expected) {
    auto found = files.find(name);
    ASSERT_NE(found, files.end()) << name << " is missing";
    EXPECT_TRUE(found->second == bytes) << name << " differs: " << found->second.size() << " bytes, not "
                                        << bytes.size();
  }
  EXPECT_EQ(files.size(), expected.size());
}

TEST(StandardStreamsTest, ClosedStreamsLeaveTheFilesOfTheRunAsTheyAre) {
  TempDir normal_dir;
  WriteLargeRun(normal_dir.Path);
  e2e::RunResult normal = e2e::RunIn(normal_dir.Path);
  ASSERT_GT(normal.Console.size(), 512u * 1024);
  const std::vector<std::vector<int>> closings = {{STDOUT_FILENO}, {STDIN_FILENO, STDERR_FILENO},
                                                  {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}};
  for (const std::vector<int>& closed : closings) {
    std::string named;
    for (int fd : closed) named += std::to_string(fd) + " ";
    SCOPED_TRACE("closed: " + named);
    TempDir dir, console_dir;
    WriteLargeRun(dir.Path);
    std::filesystem::path console = console_dir.Path / "console";
    int status = RunWithClosed(dir.Path, closed, console);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ExpectSameFiles(e2e::ReadTree(dir.Path), normal.Files);
    bool output_closed = std::find(closed.begin(), closed.end(), STDOUT_FILENO) != closed.end();
    EXPECT_TRUE(e2e::ReadFile(console) == (output_closed ? "" : normal.Console));
  }
}

}  // namespace
