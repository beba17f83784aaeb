#ifndef TOMEDESK_TESTS_END_TO_END_H_
#define TOMEDESK_TESTS_END_TO_END_H_

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/test_files.h"

// Runs of the built program in fresh temporary directories, with every
// byte it prints and every file it leaves.

namespace e2e {

using test_files::Lines;
using test_files::ReadFile;
using test_files::TempDir;
using test_files::WriteFile;

struct RunResult {
  std::string Console;                         // standard output, byte for byte
  std::string Errors;                          // standard error
  int ExitCode = -1;
  std::map<std::string, std::string> Files;   // relative path -> bytes, after the run
};

// Runs the program in dir with standard input from /dev/null and standard
// output into a pipe; extra_env entries are "NAME=value", args the
// arguments after the program's name. A run given a TOMEDESK_FAULT... entry
// runs the test build with the fault counter.
RunResult RunIn(const std::filesystem::path& dir, const std::vector<std::string>& extra_env = {},
                const std::vector<std::string>& args = {});

// True when the runs of RunIn are compared with the Windows build's under
// Wine (tests/wine_runs.sh).
bool ComparesUnderWine();
// Runs the Windows build alone under Wine, as RunIn runs the Linux build:
// for what a name means on Windows only.
RunResult RunUnderWine(const std::filesystem::path& dir);
// RunIn with standard output and standard error on one file, as
// `tomedesk > log 2>&1` starts it: Console holds what the file holds, and
// Errors stays empty.
RunResult RunIntoOneFile(const std::filesystem::path& dir);

// A limit of the system's (setrlimit) that a run starts under, as a shell's
// `ulimit` sets it: a resource (RLIMIT_FSIZE, RLIMIT_AS) and its bytes.
struct ResourceLimit {
  int Resource;
  unsigned long long Bytes;
};

// RunIn under the limit, which the child sets before it starts the program.
RunResult RunUnderLimit(const std::filesystem::path& dir, ResourceLimit limit,
                        const std::vector<std::string>& extra_env = {});

// Runs the program in dir with standard output into a pipe that is closed
// after the first bytes have been read, as `tomedesk | head -c 100` does.
// Returns the exit status and the bytes read.
std::pair<int, std::string> RunWithConsoleClosingAfter(const std::filesystem::path& dir, std::size_t bytes);

// Starts the program as it ships in dir, with standard input and error on
// /dev/null and standard output on the write end of the pipe out, which it
// closes here; the caller reads out[0] and waits for the process.
int StartWithConsole(const std::filesystem::path& dir, const int (&out)[2]);

std::map<std::string, std::string> ReadTree(const std::filesystem::path& dir);

// The three banner lines every run begins with.
std::string Banner();

// The console with the failure report's location (text/failure.h) masked
// as " an Adresse SSSS:OOOO", for tests that look at its form only.
std::string MaskLocation(const std::string& console);

}  // namespace e2e

#endif  // TOMEDESK_TESTS_END_TO_END_H_
