#include "tests/end_to_end.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "driver/hint_table.h"

extern char** environ;

namespace e2e {

namespace {

std::string ReadAllFrom(int fd) {
  std::string out;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

// The Windows build under Wine (TOMEDESK_WINE_PROGRAM, tests/wine_runs.sh),
// or none.
const char* WineProgram() { return std::getenv("TOMEDESK_WINE_PROGRAM"); }

// How many runs were compared, told when the tests end.
struct WineRunCount {
  int Runs = 0;
  ~WineRunCount() {
    if (Runs > 0) std::fprintf(stderr, "runs compared with the Windows build under Wine: %d\n", Runs);
  }
} wine_runs;

// log: a file that takes standard output and standard error both, or -1.
RunResult Run(const std::filesystem::path& dir, const std::vector<std::string>& extra_env,
              const std::vector<std::string>& args, const ResourceLimit* limit, int log = -1,
              bool under_wine = false) {
  int out_pipe[2], err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    if (limit != nullptr) {
      const struct rlimit bytes = {limit->Bytes, limit->Bytes};
      if (::setrlimit(limit->Resource, &bytes) != 0) ::_exit(127);
    }
    int null_in = ::open("/dev/null", O_RDONLY);
    ::dup2(null_in, 0);
    ::dup2(log >= 0 ? log : out_pipe[1], 1);
    ::dup2(log >= 0 ? log : err_pipe[1], 2);
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    std::vector<std::string> env_storage;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string_view(*e).rfind("TOMEDESK_", 0) != 0) env_storage.emplace_back(*e);
    }
    for (const std::string& e : extra_env) env_storage.push_back(e);
    std::vector<char*> env;
    for (std::string& e : env_storage) env.push_back(e.data());
    env.push_back(nullptr);
    // Runs that inject faults need the program with the fault counter; all
    // others run the program as it ships.
    bool faulty = false;
    for (const std::string& e : extra_env) faulty = faulty || e.rfind("TOMEDESK_FAULT", 0) == 0;
    const char* program = faulty ? TOMEDESK_FAULT_BINARY : TOMEDESK_BINARY;
    std::vector<std::string> arg_storage = {program};
    if (under_wine) arg_storage = {"wine", WineProgram()};
    arg_storage.insert(arg_storage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : arg_storage) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (under_wine) {
      ::execvpe("wine", argv.data(), env.data());
    } else {
      ::execve(program, argv.data(), env.data());
    }
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  RunResult result;
  // The program writes little to standard error, so reading standard
  // output first cannot deadlock on a full error pipe.
  result.Console = ReadAllFrom(out_pipe[0]);
  result.Errors = ReadAllFrom(err_pipe[0]);
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.Files = ReadTree(dir);
  return result;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The kind a hint ends with, in brackets; "" for a line without one.
std::string KindOf(const std::string& line) {
  if (!line.ends_with(']')) return "";
  std::size_t open = line.rfind('[');
  return open == std::string::npos ? "" : line.substr(open + 1, line.size() - open - 2);
}

// The kinds of the hints that have a Windows form of their own.
const std::set<std::string>& KindsWithWindowsForms() {
  static const std::set<std::string> kinds = [] {
    std::set<std::string> found;
    for (const HintEntry& entry : AllHintEntries()) {
      if (entry.Text.find("{windows:") != std::string_view::npos) {
        found.emplace(entry.Kind.empty() ? kFailureKind : entry.Kind);
      }
    }
    return found;
  }();
  return kinds;
}

// The Windows build gives the Linux build's hints, one for one and in the
// same order; a hint may differ only where its entry has a Windows form,
// or where it names a folder, which Windows names by its drive (Z:\tmp\...).
void ExpectHintsAlike(const std::string& on_linux, const std::string& on_windows) {
  std::vector<std::string> linux_lines = LinesOf(on_linux), windows_lines = LinesOf(on_windows);
  ASSERT_EQ(windows_lines.size(), linux_lines.size()) << "the hints under Wine:\n" << on_windows << "\non Linux:\n"
                                                      << on_linux;
  for (std::size_t i = 0; i < linux_lines.size(); ++i) {
    const std::string& linux_line = linux_lines[i];
    const std::string& windows_line = windows_lines[i];
    if (windows_line == linux_line) continue;
    std::string kind = KindOf(linux_line);
    bool may_differ = KindsWithWindowsForms().contains(kind) || windows_line.find(":\\") != std::string::npos;
    EXPECT_TRUE(KindOf(windows_line) == kind && may_differ) << "a hint under Wine:\n" << windows_line
                                                            << "\non Linux:\n" << linux_line;
  }
}

}  // namespace

// Under Wine, the Linux build runs first on a copy of the folder; the
// Windows build's standard output, exit status and every file it leaves
// must be the Linux build's, byte for byte, its hints the Linux build's
// but where they may differ, and its run is the result.
RunResult RunIn(const std::filesystem::path& dir, const std::vector<std::string>& extra_env,
                const std::vector<std::string>& args) {
  bool faulty = false;
  for (const std::string& e : extra_env) faulty = faulty || e.rfind("TOMEDESK_FAULT", 0) == 0;
  if (WineProgram() == nullptr || faulty) return Run(dir, extra_env, args, nullptr);
  std::filesystem::path linux_dir = dir.string() + "-linux";
  std::filesystem::remove_all(linux_dir);
  std::filesystem::copy(dir, linux_dir,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks);
  RunResult on_linux = Run(linux_dir, extra_env, args, nullptr);
  std::filesystem::remove_all(linux_dir);
  RunResult on_windows = Run(dir, extra_env, args, nullptr, -1, true);
  ++wine_runs.Runs;
  EXPECT_EQ(on_windows.ExitCode, on_linux.ExitCode) << "exit status under Wine";
  // The usage names the guide each system's seller has.
  const std::string linux_guide = "Anleitung: man tomedesk\n";
  const std::string windows_guide = "Anleitung: Anleitung.html, die neben tomedesk.exe liegt\n";
  std::string windows_console = on_windows.Console;
  if (std::size_t guide = windows_console.find(windows_guide); guide != std::string::npos) {
    windows_console.replace(guide, windows_guide.size(), linux_guide);
  }
  EXPECT_EQ(windows_console, on_linux.Console) << "standard output under Wine";
  EXPECT_EQ(on_windows.Files, on_linux.Files) << "the files under Wine";
  ExpectHintsAlike(on_linux.Errors, on_windows.Errors);
  // The tests read the hints in the forms of the Linux build, which names
  // the folder of the copy.
  on_windows.Errors = on_linux.Errors;
  for (std::size_t at = 0; (at = on_windows.Errors.find(linux_dir.string(), at)) != std::string::npos;) {
    on_windows.Errors.replace(at, linux_dir.string().size(), dir.string());
    at += dir.string().size();
  }
  return on_windows;
}

bool ComparesUnderWine() { return WineProgram() != nullptr; }

RunResult RunUnderWine(const std::filesystem::path& dir) { return Run(dir, {}, {}, nullptr, -1, true); }

RunResult RunUnderLimit(const std::filesystem::path& dir, ResourceLimit limit,
                        const std::vector<std::string>& extra_env) {
  return Run(dir, extra_env, {}, &limit);
}

RunResult RunIntoOneFile(const std::filesystem::path& dir) {
  int log = ::open(std::filesystem::temp_directory_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (log < 0) throw std::runtime_error("no file for the log");
  RunResult result = Run(dir, {}, {}, nullptr, log);
  struct stat info;
  if (::fstat(log, &info) == 0) {
    result.Console.resize(static_cast<std::size_t>(info.st_size));
    if (::pread(log, result.Console.data(), result.Console.size(), 0) != info.st_size) result.Console.clear();
  }
  ::close(log);
  return result;
}

int StartWithConsole(const std::filesystem::path& dir, const int (&out)[2]) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 2);
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    ::unsetenv("TOMEDESK_FAULT");
    char* argv[] = {const_cast<char*>(TOMEDESK_BINARY), nullptr};
    ::execv(TOMEDESK_BINARY, argv);
    ::_exit(127);
  }
  ::close(out[1]);
  return pid;
}

std::pair<int, std::string> RunWithConsoleClosingAfter(const std::filesystem::path& dir, std::size_t bytes) {
  int out[2];
  if (::pipe(out) != 0) return {-1, ""};
  pid_t pid = StartWithConsole(dir, out);
  std::string seen;
  char buffer[64];
  while (seen.size() < bytes) {
    ssize_t n = ::read(out[0], buffer, std::min(sizeof buffer, bytes - seen.size()));
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), seen};
}

std::map<std::string, std::string> ReadTree(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_regular_file(ignored) && !it->is_symlink(ignored)) {
      files[std::filesystem::relative(it->path(), dir).string()] = ReadFile(it->path());
    }
  }
  return files;
}

std::string Banner() {
  return Lines({"TOMEDESK - Textdatei zum Hochladen bei www.folioplatz.example ergaenzen.",
                "Version 1.22 vom 13. Januar 2004.", "Siehe auch http://www.tomedesk.example/software"});
}

std::string MaskLocation(const std::string& console) {
  static const std::regex location(" an Adresse [0-9A-F]{4}:[0-9A-F]{4}\r\n");
  return std::regex_replace(console, location, " an Adresse SSSS:OOOO\r\n");
}

}  // namespace e2e
