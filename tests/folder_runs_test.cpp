// Whole runs and the folder they run in: a link to nothing named as an
// input, an old upload file that is a link, a umask that takes the
// owner-write bit away, and two runs in one folder, of which only one may
// go on.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

namespace fs = std::filesystem;

using e2e::Banner;
using e2e::Lines;
using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

const std::string kSettings = "datei=liste.txt\r\nzustand=Gut\r\nuser=77\r\n";

std::string Export(int books) {
  std::string rows = "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\r\n";
  for (int n = 1; n <= books; ++n) {
    rows += std::to_string(n) + "\tAutor " + std::to_string(n) +
            "\tEin Titel, lang genug, dass die Zeile des Buches etwas Platz braucht\t300\t5,00\t9\r\n";
  }
  return rows;
}

// A run that reaches every kind of file: an export, a missing and an empty
// one, an old upload file and old page files to replace.
void LayFolder(const fs::path& dir, int books = 2) {
  WriteFile(dir / "tomedesk.inp", kSettings);
  WriteFile(dir / "liste.txt", "a.txt\r\nfehlt.txt\r\nleer.txt\r\n");
  WriteFile(dir / "a.txt", Export(books));
  WriteFile(dir / "leer.txt", "");
  WriteFile(dir / "00001.txt", "alt");
  WriteFile(dir / "bookindx.htm", "alt");
}

// Every name below dir, links and folders included, with its kind.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    std::string kind = entry.is_symlink() ? " link" : entry.is_directory() ? " folder" : "";
    names.insert(fs::relative(entry.path(), dir).string() + kind);
  }
  return names;
}

std::string Tail(const std::string& console) {
  return console.substr(console.size() - std::min<std::size_t>(console.size(), 300));
}

std::string LockedReport() {
  return Banner() + "\r\nDatei bereits ge\x94" "ffnet in Modul TOMEDESK an Adresse 000C:1001\r\n";
}

// Two folders below root for the same run, "ohne" and "link", into which
// a test then puts a link; an empty list leaves the list file out.
void LayLinkedAndPlain(const fs::path& root, const std::string& list) {
  for (const char* folder : {"ohne", "link"}) {
    WriteFile(root / folder / "tomedesk.inp", kSettings);
    if (!list.empty()) WriteFile(root / folder / "liste.txt", list);
    WriteFile(root / folder / "a.txt", Export(2));
  }
}

struct DanglingCase {
  const char* name;
  const char* link;  // the input that is a link to nothing
  std::string list;
};

class DanglingLinkTest : public testing::TestWithParam<DanglingCase> {};

// A link to nothing is missing to the presence test, yet the run creates
// neither it nor its target outside the folder: the run is the run without
// the name, except that no empty file is left behind for it.
TEST_P(DanglingLinkTest, CountsAsMissingAndNothingIsCreated) {
  const DanglingCase& c = GetParam();
  TempDir root;
  LayLinkedAndPlain(root.Path, c.list);
  fs::remove(root.Path / "ohne" / c.link);
  fs::remove(root.Path / "link" / c.link);
  fs::create_symlink(root.Path / "draussen.txt", root.Path / "link" / c.link);
  e2e::RunResult missing = RunIn(root.Path / "ohne");
  e2e::RunResult linked = RunIn(root.Path / "link");
  EXPECT_EQ(linked.Console, missing.Console);
  missing.Files.erase(c.link);  // the empty file a missing settings or list file leaves
  EXPECT_EQ(linked.Files, missing.Files);
  EXPECT_TRUE(fs::is_symlink(root.Path / "link" / c.link));
  EXPECT_FALSE(fs::exists(fs::symlink_status(root.Path / "draussen.txt")));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DanglingLinkTest,
    testing::Values(DanglingCase{"Export", "tot.txt", "a.txt\r\ntot.txt\r\nTOT.TXT\r\na.txt\r\n"},
                    DanglingCase{"ListFile", "liste.txt", ""},
                    DanglingCase{"SettingsFile", "tomedesk.inp", "a.txt\r\n"}),
    [](const testing::TestParamInfo<DanglingCase>& info) { return info.param.name; });

struct OldUploadLinkCase {
  const char* name;
  const char* target;        // below the test's root, outside the run's folder
  const char* target_bytes;  // nullptr: the target does not exist
};

class OldUploadLinkTest : public testing::TestWithParam<OldUploadLinkCase> {};

// The old upload file that the run removes is a link: the link goes, its
// target is neither created nor changed, and the new upload file is a
// plain file in the folder. The run is the run without an old upload file.
TEST_P(OldUploadLinkTest, TheLinkGoesAndNothingIsCreatedThroughIt) {
  const OldUploadLinkCase& c = GetParam();
  TempDir root;
  LayLinkedAndPlain(root.Path, "a.txt\r\n");
  if (c.target_bytes != nullptr) WriteFile(root.Path / c.target, c.target_bytes);
  fs::create_symlink(root.Path / c.target, root.Path / "link" / "00001.txt");
  e2e::RunResult plain = RunIn(root.Path / "ohne");
  e2e::RunResult linked = RunIn(root.Path / "link");
  EXPECT_EQ(linked.Console, plain.Console);
  EXPECT_EQ(linked.ExitCode, 0);
  EXPECT_EQ(linked.Files, plain.Files);
  EXPECT_FALSE(fs::is_symlink(root.Path / "link" / "00001.txt"));
  if (c.target_bytes == nullptr) {
    EXPECT_FALSE(fs::exists(fs::symlink_status(root.Path / c.target)));
  } else {
    EXPECT_EQ(e2e::ReadFile(root.Path / c.target), c.target_bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, OldUploadLinkTest,
    testing::Values(OldUploadLinkCase{"ToNothing", "draussen.txt", nullptr},
                    OldUploadLinkCase{"IntoAMissingFolder", "fehlt/draussen.txt", nullptr},
                    OldUploadLinkCase{"ToAFile", "draussen.txt", "fremd"}),
    [](const testing::TestParamInfo<OldUploadLinkCase>& info) { return info.param.name; });

// Files created under a umask without the owner-write bit can still be
// written and deleted by the next run; each run writes what it writes
// under the usual umask.
TEST(FolderRunTest, AUmaskWithoutOwnerWriteDoesNotBreakTheNextRun) {
  TempDir usual, masked;
  LayFolder(usual.Path);
  LayFolder(masked.Path);
  e2e::RunResult first = RunIn(usual.Path);
  e2e::RunResult second = RunIn(usual.Path);
  mode_t saved = ::umask(0222);
  e2e::RunResult masked_first = RunIn(masked.Path);
  e2e::RunResult masked_second = RunIn(masked.Path);
  ::umask(saved);
  EXPECT_EQ(masked_first.Console, first.Console);
  EXPECT_EQ(masked_first.Files, first.Files);
  EXPECT_EQ(masked_second.Console, second.Console);
  EXPECT_NE(second.Console.find("Berechnet"), std::string::npos);
  EXPECT_EQ(masked_second.Files, second.Files);
  struct stat info;
  ASSERT_EQ(::stat((masked.Path / "booklink.lin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A run that finds the folder's lock taken ends at its presence test of
// the settings file, before it opens, creates or deletes anything else.
TEST(FolderRunTest, ARunThatFindsTheLockTakenChangesNothing) {
  TempDir dir;
  LayFolder(dir.Path);
  std::map<std::string, std::string> before = e2e::ReadTree(dir.Path);
  std::set<std::string> names = Entries(dir.Path);
  int held = ::open(dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  e2e::RunResult run = RunIn(dir.Path);
  ::close(held);
  EXPECT_EQ(run.Console, LockedReport());
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Errors, "tomedesk: ein anderer tomedesk-Lauf arbeitet gerade in " + dir.Path.string() +
                            " (er h\u00E4lt die Sperre des Ordners); warten Sie, bis er endet, und "
                            "starten Sie dann erneut. [fehler]\n");
  EXPECT_EQ(run.Files, before);
  EXPECT_EQ(Entries(dir.Path), names);
  // With the lock free again the run goes through.
  EXPECT_NE(RunIn(dir.Path).Console.find("Berechnet"), std::string::npos);
}

// A run of the program in dir whose standard output is a pipe that nobody
// reads yet.
struct HeldRun {
  pid_t Pid = -1;
  int Output = -1;  // the pipe's reading end
};

HeldRun StartHeld(const fs::path& dir) {
  int out[2];
  HeldRun run;
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  run.Pid = ::fork();
  if (run.Pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 2);
    ::dup2(out[1], 1);
    ::unsetenv("TOMEDESK_FAULT");
    char* argv[] = {const_cast<char*>(TOMEDESK_BINARY), nullptr};
    ::execv(TOMEDESK_BINARY, argv);
    ::_exit(127);
  }
  ::close(out[1]);
  run.Output = out[0];
  return run;
}

// Waits until the run has filled its pipe and so waits for a reader: it is
// past its presence tests and holds the folder's lock. False when it ended
// first or never fills the pipe.
bool AwaitFullPipe(const HeldRun& run) {
  int capacity = ::fcntl(run.Output, F_GETPIPE_SZ);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (int pending = 0; pending < capacity;) {
    int status;
    if (::waitpid(run.Pid, &status, WNOHANG) != 0 || std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (::ioctl(run.Output, FIONREAD, &pending) != 0) return false;
  }
  return true;
}

std::string ReadToEndAndWait(const HeldRun& run) {
  std::string console;
  char buffer[65536];
  ssize_t n;
  while ((n = ::read(run.Output, buffer, sizeof buffer)) > 0) console.append(buffer, static_cast<std::size_t>(n));
  ::close(run.Output);
  int status;
  ::waitpid(run.Pid, &status, 0);
  return console;
}

// Two runs at once in one folder: the first blocks on its full console
// pipe while it holds the lock, the second starts and ends with 55. The
// first then completes, and every file is as one run alone leaves it. So
// it is when an editor has saved tomedesk.inp in between, by writing a new
// file and renaming it over the old one.
TEST(FolderRunTest, OfTwoRunsAtOnceOneCompletesAndTheOtherChangesNothing) {
  // More console than the pipe, the console's buffers and the writer
  // thread's together can hold.
  constexpr int kBooks = 20000;
  TempDir alone;
  LayFolder(alone.Path, kBooks);
  e2e::RunResult reference = RunIn(alone.Path);
  ASSERT_GT(reference.Console.size(), 4u * 256 * 1024);
  for (bool saved_between : {false, true}) {
    SCOPED_TRACE(saved_between ? "tomedesk.inp saved by rename between the starts" : "as it was");
    TempDir both;
    LayFolder(both.Path, kBooks);
    HeldRun first = StartHeld(both.Path);
    ASSERT_GT(first.Pid, 0);
    bool blocked = AwaitFullPipe(first);
    if (saved_between) {
      WriteFile(both.Path / "tomedesk.inp.neu", kSettings);
      fs::rename(both.Path / "tomedesk.inp.neu", both.Path / "tomedesk.inp");
    }
    e2e::RunResult second = RunIn(both.Path);
    std::string first_console = ReadToEndAndWait(first);
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(second.Console == LockedReport()) << "the second run's console ends in " << Tail(second.Console);
    EXPECT_EQ(second.ExitCode, 1);
    EXPECT_TRUE(first_console == reference.Console) << "the first run's console ends in " << Tail(first_console);
    std::map<std::string, std::string> files = e2e::ReadTree(both.Path);
    EXPECT_EQ(files.size(), reference.Files.size());
    for (const auto& [name, bytes] : reference.Files) {
      EXPECT_TRUE(files[name] == bytes) << name << " differs from a run alone";
    }
  }
}

}  // namespace

// A folder on NFS: flock answers EBADF or EINVAL for a lock on a folder
// opened for reading. The run works without the lock, as on any file
// system without locks, and says nothing about it.
class LocklessFolderTest : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(Errors, LocklessFolderTest, testing::Values("EBADF", "EINVAL", "ENOLCK"));

TEST_P(LocklessFolderTest, TheRunGoesOnWithoutTheLock) {
  TempDir plain, lockless;
  LayFolder(plain.Path);
  LayFolder(lockless.Path);
  e2e::RunResult expected = RunIn(plain.Path);
  // The folder's open is the run's first counted call, its lock the second.
  e2e::RunResult run = RunIn(lockless.Path, {std::string("TOMEDESK_FAULT=2,") + GetParam()});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Console, expected.Console);
  EXPECT_EQ(run.Files, expected.Files);
  EXPECT_EQ(run.Errors, expected.Errors);
}
