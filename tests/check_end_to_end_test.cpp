// tomedesk --check: what it tells on standard output and as its exit
// status, that its hints are the run's, that it leaves its folder exactly
// as it found it, and the command lines that are refused.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/end_to_end.h"
#include "tests/hint_fixtures.h"

namespace {

namespace fs = std::filesystem;

using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

using hint_fixtures::kBook;
using hint_fixtures::kHeader;
using hint_fixtures::kSettings;

using Files = std::map<std::string, std::string>;

// Everything of a folder that a check must leave alone: each name with its
// kind, bytes (or a link's target), mode and modification time.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    struct stat info;
    EXPECT_EQ(::lstat(entry.path().c_str(), &info), 0);
    std::ostringstream facts;
    facts << std::oct << info.st_mode << std::dec << " " << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec
          << " ";
    if (S_ISLNK(info.st_mode)) {
      facts << "-> " << fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(info.st_mode)) {
      facts << e2e::ReadFile(entry.path());
    }
    entries[fs::relative(entry.path(), dir).string()] = facts.str();
  }
  struct stat info;
  EXPECT_EQ(::lstat(dir.c_str(), &info), 0);
  entries["."] = std::to_string(info.st_mode) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                 std::to_string(info.st_mtim.tv_nsec);
  return entries;
}

// Every time of the folder set back, so that any write or change shows.
void SetTimesBack(const fs::path& dir) {
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    ::utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  ::utimensat(AT_FDCWD, dir.c_str(), times, 0);
}

// The folder's name as "@", for texts that name it.
std::string Masked(std::string text, const fs::path& dir) {
  const std::string name = dir.string();
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    text.replace(at, name.size(), "@");
  }
  return text;
}

// The run's hints as a check tells them: what the run did, told as what
// it would do.
std::string Foreseen(std::string hints) {
  static const std::pair<std::string, std::string> kTenses[] = {
      {"fehlte oder war leer; jetzt liegt eine leere tomedesk.inp in @",
       "fehlt oder ist leer in @; ein Lauf legt sie leer an und endet mit \u201EStop!\u201C"},
      {"fehlte oder war leer und liegt jetzt leer in @",
       "fehlt oder ist leer in @; ein Lauf legt sie leer an und endet mit \u201EStop!\u201C"},
      {"wird \u00FCbergangen", "w\u00FCrde \u00FCbergangen"},
      {"werden \u00FCbergangen", "w\u00FCrden \u00FCbergangen"},
      {"wird gel\u00F6scht", "w\u00FCrde gel\u00F6scht"},
      {"Zeile wird nicht gelistet", "Zeile w\u00FCrde nicht gelistet"},
      {"Zeilen werden nicht gelistet", "Zeilen w\u00FCrden nicht gelistet"},
      {"wird darum weder gelistet", "w\u00FCrde darum weder gelistet"},
      {"ohne Komma z\u00E4hlt als", "ohne Komma z\u00E4hlte als"},
      {"ohne Komma z\u00E4hlen als", "ohne Komma z\u00E4hlten als"},
      {"in booklink.lin steht darum", "in booklink.lin st\u00FCnde darum"},
      {"sind ohne User-ID", "w\u00E4ren ohne User-ID"},
      {"bookindx.htm zeigt dann", "bookindx.htm zeigte dann"},
      {"darum kommt", "darum k\u00E4me"},
      {"darum fehlt 1", "darum fehlte 1"},
      {"darum fehlen", "darum fehlten"},
      {"Kopfzeile kommt als", "Kopfzeile k\u00E4me als"},
      {"ohne sie fehlt 1", "ohne sie fehlte 1"},
      {"ohne sie fehlen", "ohne sie fehlten"},
      {"kommt aber trotzdem", "k\u00E4me aber trotzdem"},
      {"kommen aber trotzdem", "k\u00E4men aber trotzdem"},
      {"gespeichert war, ist verloren", "gespeichert war, w\u00E4re verloren"},
      {"statt ihrer wurde", "statt ihrer w\u00FCrde"},
      {"ohne sie hat keines", "ohne sie h\u00E4tte keines"},
      {"Spaltenname wird erkannt, darum wird kein", "Spaltenname w\u00FCrde erkannt, darum w\u00FCrde kein"},
  };
  for (const auto& [did, would] : kTenses) hints = test_files::Replaced(hints, did, would);
  return hints;
}

void Lay(const fs::path& dir, const Files& files) {
  for (const auto& [name, bytes] : files) WriteFile(dir / name, bytes);
}

struct CheckCase {
  const char* name;
  Files files;
  int exit_code;      // of the check
  std::string lines;  // its standard output
  std::string kinds = "";  // when given, the kinds of its hints in order, as "[a] [b]"
};

// The kinds of the hints, "[a] [b]".
std::string KindsOf(const std::string& hints) {
  std::string kinds;
  std::istringstream lines(hints);
  for (std::string line; std::getline(lines, line);) {
    std::size_t open = line.rfind(" [");
    if (open == std::string::npos) continue;
    kinds += (kinds.empty() ? "" : " ") + line.substr(open + 1);
  }
  return kinds;
}

// Each export line's "N hochzuladen -> NAME" against the rows the run
// left in NAME; an upload file that a later line deleted as empty had none.
void ExpectUploadCountsOfTheRun(const std::string& lines, const fs::path& run_dir) {
  static const std::regex uploaded(" ([0-9]+) hochzuladen -> (.*)$");
  std::istringstream each(lines);
  for (std::string line; std::getline(each, line);) {
    std::smatch match;
    if (line.starts_with("Gesamt:") || !std::regex_search(line, match, uploaded)) continue;
    fs::path upload = run_dir / test_files::Replaced(match[2], "\\", "/");
    std::string bytes = fs::exists(upload) ? e2e::ReadFile(upload) : "";
    EXPECT_EQ(match[1], std::to_string(std::count(bytes.begin(), bytes.end(), '\n'))) << line;
  }
}

void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckTest : public testing::TestWithParam<CheckCase> {};

// The check tells what the run would do, gives the run's hints, ends as
// the run would, and changes nothing: the run over a copy of the folder
// shows what would have changed.
TEST_P(CheckTest, TellsWhatTheRunWouldDoAndChangesNothing) {
  const CheckCase& c = GetParam();
  TempDir checked, run_over;
  Lay(checked.Path, c.files);
  Lay(run_over.Path, c.files);
  SetTimesBack(checked.Path);
  auto before = Snapshot(checked.Path);
  e2e::RunResult check = RunIn(checked.Path, {}, {"--check"});
  EXPECT_EQ(Snapshot(checked.Path), before);
  EXPECT_EQ(check.Console, c.lines);
  EXPECT_EQ(check.ExitCode, c.exit_code) << check.Errors;
  if (!c.kinds.empty()) {
    EXPECT_EQ(KindsOf(check.Errors), c.kinds) << check.Errors;
  }
  e2e::RunResult run = RunIn(run_over.Path);
  EXPECT_EQ(Masked(check.Errors, checked.Path), Foreseen(Masked(run.Errors, run_over.Path)));
  EXPECT_EQ(check.ExitCode, run.ExitCode == 0 && !run.Errors.empty() ? 3 : run.ExitCode);
  ExpectUploadCountsOfTheRun(check.Console, run_over.Path);
}

// An export whose header row the upload file gets (its price column is
// not named exactly as the upload file's rule wants), so that the upload
// file reads as an export of the same books.
const std::string kUploadedHeader = "Bestell-Nr\tAutor\tTitel\tGewicht in g\tihr Preis in Euro\tID\tSparten-Nr.\r\n"
                                    "1\tAb\tEins\t300\t5,00\t91\t\r\n"
                                    "2\tCd\tZwei\t250\t6,00\t92\t\r\n";

// The check's lines of kUploadedHeader and of its upload file as the
// second export.
std::string kTwoGenerations(const std::string& second, const std::string& its_upload) {
  return "liste.txt Zeile 1: e.txt: 2 Datenzeilen, 2 gelistet, 3 hochzuladen -> 00001.txt\n"
         "liste.txt Zeile 2: " + second + ": 2 Datenzeilen, 2 gelistet, 3 hochzuladen -> " + its_upload + "\n"
         "Gesamt: 2 Exportdateien, 4 gelistet, 6 hochzuladen\n";
}

const std::string kOneBookLines =
    "liste.txt Zeile 1: e.txt: 1 Datenzeile, 1 gelistet, 1 hochzuladen -> 00001.txt\n"
    "Gesamt: 1 Exportdatei, 1 gelistet, 1 hochzuladen\n";

// A header whose price column is named exactly as the upload file's rule
// wants it is left out of the upload file; one that is not goes in, and is
// no data row either way.
const std::string kMixedRows = kHeader +
                               "1\tAb\tListed and uploaded\t300\t5,00\t91\t\r\n"
                               "2\tAb\tSold\t300\tverkauft\t92\t\r\n"
                               "3\t\tNo author: listed, not uploaded\t300\t5,00\t93\t\r\n"
                               "\tAb\tNo order number: uploaded, not listed\t300\t5,00\t94\t\r\n"
                               "5\tAb\tNo line end\t300\t5,00\t95\t";

INSTANTIATE_TEST_SUITE_P(
    Folders, CheckTest,
    testing::Values(
        CheckCase{"NothingToSay",
                  {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}},
                  0,
                  kOneBookLines},
        // An old upload file stays, and so do the old page files.
        CheckCase{"OldOutputsStay",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "e.txt\r\n"},
                   {"e.txt", kBook},
                   {"00001.txt", "old upload\r\n"},
                   {"bookindx.htm", "old index"},
                   {"booklink.lin", "old links"}},
                  0,
                  kOneBookLines},
        // A missing export is not created, an empty one not deleted; both
        // take no number.
        CheckCase{"MissingAndEmptyExports",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "weg.txt\r\nleer.txt\r\nlager\\e.txt\r\n"},
                   {"leer.txt", ""},
                   {"lager/e.txt", kBook},
                   {"lager/00001.txt", "old upload\r\n"}},
                  3,
                  "liste.txt Zeile 1: weg.txt: fehlt, w\u00FCrde \u00FCbergangen\n"
                  "liste.txt Zeile 2: leer.txt: ist leer, w\u00FCrde gel\u00F6scht und \u00FCbergangen\n"
                  "liste.txt Zeile 3: lager\\e.txt: 1 Datenzeile, 1 gelistet, 1 hochzuladen -> lager\\00001.txt\n"
                  "Gesamt: 1 Exportdatei, 1 gelistet, 1 hochzuladen\n"},
        CheckCase{"RowsListedAndUploaded",
                  {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\ne.txt\r\n"}, {"e.txt", kMixedRows}},
                  3,
                  "liste.txt Zeile 1: e.txt: 5 Datenzeilen, 2 gelistet, 2 hochzuladen -> 00001.txt\n"
                  "liste.txt Zeile 2: e.txt: 5 Datenzeilen, 2 gelistet, 2 hochzuladen -> 00002.txt\n"
                  "Gesamt: 2 Exportdateien, 4 gelistet, 4 hochzuladen\n"},
        CheckCase{"HeaderRowUploaded",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "e.txt\r\n"},
                   {"e.txt", "Bestell-Nr\tAutor\tTitel\tGewicht in g\tihr Preis in Euro\tID\r\n"
                             "1\tAb\tEins\t300\t5,00\t91\r\n"}},
                  3,
                  "liste.txt Zeile 1: e.txt: 1 Datenzeile, 1 gelistet, 2 hochzuladen -> 00001.txt\n"
                  "Gesamt: 1 Exportdatei, 1 gelistet, 2 hochzuladen\n"},
        // The last row, ended by its CR alone, holds only the field under
        // ID, which goes with its CR: yet it is a row of the sheet.
        CheckCase{"LastRowOnlyAnId",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "e.txt\r\n"},
                   {"e.txt", "ID\tBestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tSparten-Nr.\r\n"
                             "91\t1\tAb\tEins\t300\t5,00\t\r\n"
                             "9\r"}},
                  0,
                  "liste.txt Zeile 1: e.txt: 2 Datenzeilen, 1 gelistet, 1 hochzuladen -> 00001.txt\n"
                  "Gesamt: 1 Exportdatei, 1 gelistet, 1 hochzuladen\n"},
        // An export that an earlier export's upload file is: read as the
        // run will have written it, by any name of it.
        CheckCase{"EarlierUploadFile",
                  {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n00001.txt\r\n"}, {"e.txt", kUploadedHeader}},
                  3,
                  kTwoGenerations("00001.txt", "00002.txt")},
        CheckCase{"EarlierUploadFileInAnotherCase",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "e.txt\r\n00001.TXT\r\n"},
                   {"e.txt", kUploadedHeader},
                   {"00001.txt", "old upload\r\n"}},
                  3,
                  kTwoGenerations("00001.TXT", "00002.txt")},
        CheckCase{"EarlierUploadFileByAnotherPath",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "e.txt\r\ndaten\\..\\00001.txt\r\n"},
                   {"e.txt", kUploadedHeader},
                   {"daten/00001.txt", "old upload\r\n"}},
                  3,
                  kTwoGenerations("daten\\..\\00001.txt", "daten\\..\\00002.txt")},
        // The upload file gets no row: the run empties the old one, and
        // deletes it as an empty export.
        CheckCase{"EarlierEmptyUploadFileByAnotherPath",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "e.txt\r\ndaten\\..\\00001.txt\r\n"},
                   {"e.txt", kHeader},
                   {"daten/x", ""},
                   {"00001.txt", kBook}},
                  3,
                  "liste.txt Zeile 1: e.txt: 0 Datenzeilen, 0 gelistet, 0 hochzuladen -> 00001.txt\n"
                  "liste.txt Zeile 2: daten\\..\\00001.txt: ist leer, w\u00FCrde gel\u00F6scht und \u00FCbergangen\n"
                  "Gesamt: 1 Exportdatei, 0 gelistet, 0 hochzuladen\n",
                  "[fehlender-export]"},
        // A page file named as an export: the run emptied it before it read
        // the list, and converts the start of the page.
        CheckCase{"PageFilesAsExports",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "BOOKINDX.HTM\r\ndaten\\..\\booklink.lin\r\n"},
                   {"bookindx.htm", kBook},
                   {"daten/x", ""}},
                  3,
                  "liste.txt Zeile 1: BOOKINDX.HTM: 7 Datenzeilen, 0 gelistet, 1 hochzuladen -> 00001.txt\n"
                  "liste.txt Zeile 2: daten\\..\\booklink.lin: 11 Datenzeilen, 0 gelistet, 1 hochzuladen -> "
                  "daten\\..\\00002.txt\n"
                  "Gesamt: 2 Exportdateien, 0 gelistet, 2 hochzuladen\n",
                  "[seitendatei-als-export] [keine-spalte] [seitendatei-als-export] [keine-spalte]"},
        // "Stop!": the missing file is not created.
        CheckCase{"SettingsMissing", {}, 2, ""},
        CheckCase{"ListMissing", {{"tomedesk.inp", kSettings}}, 2, ""},
        CheckCase{"ListEmpty", {{"tomedesk.inp", kSettings}, {"liste.txt", ""}}, 2, ""},
        // Failures that the run meets: the check goes no further.
        CheckCase{"ExportInAMissingFolder",
                  {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\nfehlt/e.txt\r\n"}, {"e.txt", kBook}},
                  1,
                  "liste.txt Zeile 1: e.txt: 1 Datenzeile, 1 gelistet, 1 hochzuladen -> 00001.txt\n"},
        CheckCase{"ExportIsAFolder",
                  {{"tomedesk.inp", kSettings}, {"liste.txt", "lager\r\n"}, {"lager/e.txt", kBook}},
                  1,
                  ""},
        CheckCase{"FieldPastTheTextLimit",
                  {{"tomedesk.inp", kSettings},
                   {"liste.txt", "e.txt\r\n"},
                   {"e.txt", kHeader + std::string(40000, 'x') + "\r\n"}},
                  1,
                  ""}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// Files whose owner-write bit is off: the run fails with 75 where it would
// delete or empty them, and the check foresees it at the same site.
TEST(CheckForeseesTest, AReadOnlyUploadOrPageFile) {
  for (const char* name : {"00001.txt", "bookindx.htm", "booklink.lin"}) {
    TempDir checked, run_over;
    for (const fs::path& dir : {checked.Path, run_over.Path}) {
      Lay(dir, {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}, {name, "old"}});
      fs::permissions(dir / name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    SetTimesBack(checked.Path);
    auto before = Snapshot(checked.Path);
    e2e::RunResult check = RunIn(checked.Path, {}, {"--check"});
    e2e::RunResult run = RunIn(run_over.Path);
    EXPECT_EQ(Snapshot(checked.Path), before) << name;
    EXPECT_EQ(run.ExitCode, 1) << name;
    EXPECT_NE(e2e::MaskLocation(run.Console).find("Pfad-/Datei-Zugriffsfehler in Modul TOMEDESK"),
              std::string::npos)
        << name;
    EXPECT_EQ(check.ExitCode, 1) << name;
    EXPECT_EQ(Masked(check.Errors, checked.Path), Foreseen(Masked(run.Errors, run_over.Path))) << name;
    EXPECT_EQ(check.Console, "") << name;
  }
}

// A folder that the user may not write in: the run fails with 75 where it
// would first create a file there. Root writes in any folder, so as root
// both go as the user nobody.
struct Ended {
  int ExitCode = -1;
  std::string Errors;
};

Ended RunAsUser(const fs::path& dir, const std::string& argument) {
  TempDir out;
  std::string prefix;
  if (::geteuid() == 0) prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  std::string command = "cd '" + dir.string() + "' && " + prefix + "'" TOMEDESK_BINARY "' " + argument +
                        " </dev/null >/dev/null 2>'" + (out.Path / "errors").string() + "'";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, e2e::ReadFile(out.Path / "errors")};
}

TEST(CheckForeseesTest, AFolderTheRunCannotWriteIn) {
  if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "root may write in any folder";
  TempDir checked, run_over;
  for (const fs::path& dir : {checked.Path, run_over.Path}) {
    Lay(dir, {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}});
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  }
  SetTimesBack(checked.Path);
  auto before = Snapshot(checked.Path);
  Ended check = RunAsUser(checked.Path, "--check");
  Ended run = RunAsUser(run_over.Path, "");
  auto after = Snapshot(checked.Path);
  for (const fs::path& dir : {checked.Path, run_over.Path}) fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(after, before);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(check.ExitCode, 1);
  EXPECT_EQ(Masked(check.Errors, checked.Path), Foreseen(Masked(run.Errors, run_over.Path)));
  EXPECT_NE(check.Errors, "");
}

// The check takes the folder's lock as a run does: a held lock ends it
// with the run's failure and hint.
TEST(CheckLockTest, AFolderThatAnotherRunHoldsEndsTheCheck) {
  TempDir dir;
  Lay(dir.Path, {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}});
  int held = ::open(dir.Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  e2e::RunResult check = RunIn(dir.Path, {}, {"--check"});
  e2e::RunResult run = RunIn(dir.Path);
  ::close(held);
  EXPECT_EQ(check.ExitCode, 1);
  EXPECT_EQ(check.Console, "");
  EXPECT_EQ(check.Errors, run.Errors);
  EXPECT_NE(check.Errors.find("Sperre des Ordners"), std::string::npos) << check.Errors;
}

// A lock that the system refuses (an I/O error on the lock call, whose
// number the fault counter tells) is the folder's failure, in the check
// and in the run, not one of tomedesk.inp.
TEST(CheckLockTest, AFailedLockIsToldAsTheFolders) {
  TempDir dir;
  Lay(dir.Path, {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\n"}, {"e.txt", kBook}});
  e2e::RunResult counted = RunIn(dir.Path, {"TOMEDESK_FAULT_COUNT=1"}, {"--check"});
  std::smatch calls;
  ASSERT_TRUE(std::regex_search(counted.Errors, calls, std::regex("calls: ((?:[a-z]+ )*)flock"))) << counted.Errors;
  std::string before = calls[1];
  std::string lock_call = std::to_string(std::count(before.begin(), before.end(), ' ') + 1);
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--check"}, std::vector<std::string>{}}) {
    e2e::RunResult run = RunIn(dir.Path, {"TOMEDESK_FAULT=" + lock_call + ",EIO"}, args);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(Masked(run.Errors, fs::canonical(dir.Path)),
              "tomedesk: Fehler 57 beim Sperren des Ordners: das System meldet einen Ein-/Ausgabefehler bei @; "
              "pr\u00FCfen Sie den Datentr\u00E4ger oder das Ger\u00E4t und starten Sie erneut. [fehler]\n");
  }
}

// With both streams on one file or one pipe, the hints follow the line of
// totals as they follow each other: no empty line stands between.
TEST(CheckOneStreamTest, TheHintsFollowTheTotals) {
  for (const char* into : {" >'OUT' 2>&1", " 2>&1 | cat >'OUT'"}) {
    TempDir dir, out;
    Lay(dir.Path, {{"tomedesk.inp", kSettings}, {"liste.txt", "e.txt\r\nweg.txt\r\n"}, {"e.txt", kBook}});
    e2e::RunResult apart = RunIn(dir.Path, {}, {"--check"});
    ASSERT_NE(apart.Errors, "");
    std::string command = "cd '" + dir.Path.string() + "' && '" TOMEDESK_BINARY "' --check </dev/null" +
                          test_files::Replaced(into, "OUT", (out.Path / "both").string());
    ASSERT_EQ(std::system(command.c_str()) != -1, true);
    EXPECT_EQ(e2e::ReadFile(out.Path / "both"), apart.Console + apart.Errors) << into;
  }
}

// A folder where a run would create, delete, empty and write files of
// every kind: an old upload file, a missing and an empty export, page
// files, and a list that runs into a failure at its end.
void LayBusyFolder(const fs::path& dir) {
  Lay(dir, {{"tomedesk.inp", kSettings},
            {"liste.txt", "weg.txt\r\nleer.txt\r\ne.txt\r\n"},
            {"leer.txt", ""},
            {"e.txt", kBook},
            {"00002.txt", "old upload\r\n"},
            {"bookindx.htm", "old index"}});
}

// The fault counter sees every system call of the file channels: a check
// makes no write and no unlink.
TEST(CheckSystemCallsTest, NoWriteAndNoUnlink) {
  TempDir dir;
  LayBusyFolder(dir.Path);
  e2e::RunResult run = RunIn(dir.Path, {"TOMEDESK_FAULT_COUNT=1"}, {"--check"});
  static const std::regex counts("system calls: [0-9]+ \\(open ([0-9]+), .*write ([0-9]+), pwrite ([0-9]+), "
                                 ".*unlink ([0-9]+),");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(run.Errors, match, counts)) << run.Errors;
  EXPECT_NE(match[1], "0");  // it does read
  EXPECT_EQ(match[2], "0");
  EXPECT_EQ(match[3], "0");
  EXPECT_EQ(match[4], "0");
}

// strace sees every call of the process: no open for writing or creating,
// no change of a name, and writes to standard output and error alone.
TEST(CheckSystemCallsTest, StraceSeesNoChange) {
  TempDir dir, trace_dir;
  LayBusyFolder(dir.Path);
  fs::path trace = trace_dir.Path / "trace";
  // LeakSanitizer cannot work under a tracer.
  std::string command = "cd '" + dir.Path.string() +
                        "' && ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o '" + trace.string() +
                        "' -e trace=open,openat,creat,write,pwrite64,writev,pwritev,unlink,unlinkat,rename,"
                        "renameat,renameat2,truncate,ftruncate,mkdir,mkdirat,rmdir,link,linkat,symlink,"
                        "symlinkat,chmod,fchmod,fchmodat,utimensat '" TOMEDESK_BINARY
                        "' --check >/dev/null 2>&1";
  int status = std::system(command.c_str());
  if (!fs::exists(trace) || e2e::ReadFile(trace).empty()) GTEST_SKIP() << "strace cannot trace here";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  std::istringstream calls(e2e::ReadFile(trace));
  static const std::regex allowed(
      "^[0-9]+ +(open|openat)\\([^)]*O_RDONLY[^)]*\\) = .*$|"
      "^[0-9]+ +(write|writev)\\([12], .*$|"
      "^[0-9]+ \\+\\+\\+ exited with .*$");
  static const std::regex changes("O_WRONLY|O_RDWR|O_CREAT|O_TRUNC");
  int lines = 0;
  for (std::string line; std::getline(calls, line); ++lines) {
    EXPECT_TRUE(std::regex_match(line, allowed) && !std::regex_search(line, changes)) << line;
  }
  EXPECT_GT(lines, 3);
}

// The demo carries two slips on purpose, so its check has hints.
TEST(CheckDemoTest, HasHints) {
  TempDir dir;
  fs::copy(TOMEDESK_SOURCE_DIR "/examples/demo", dir.Path, fs::copy_options::recursive);
  e2e::RunResult check = RunIn(dir.Path, {}, {"--check"});
  EXPECT_EQ(check.ExitCode, 3);
  EXPECT_EQ(check.Console,
            "liste.txt Zeile 1: fruehjahr.txt: 5 Datenzeilen, 4 gelistet, 3 hochzuladen -> 00001.txt\n"
            "liste.txt Zeile 2: lager\\herbst.txt: 4 Datenzeilen, 3 gelistet, 3 hochzuladen -> lager\\00002.txt\n"
            "Gesamt: 2 Exportdateien, 7 gelistet, 6 hochzuladen\n");
  EXPECT_EQ(std::count(check.Errors.begin(), check.Errors.end(), '\n'), 2) << check.Errors;
}

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string named;  // how the refusal names them
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedTest : public testing::TestWithParam<RefusedCase> {};

// Refused before any file is opened: in a folder where a run would change
// everything, nothing changes.
TEST_P(RefusedTest, EndsAtOnceWithTheUsage) {
  TempDir dir;
  LayBusyFolder(dir.Path);
  SetTimesBack(dir.Path);
  auto before = Snapshot(dir.Path);
  e2e::RunResult run = RunIn(dir.Path, {}, GetParam().args);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Console, "");
  EXPECT_EQ(run.Errors, "tomedesk: " + GetParam().named +
                            " nicht angenommen: tomedesk liest die Exportdateien aus der Listendatei, die "
                            "datei= in tomedesk.inp nennt, und l\u00E4uft ohne Argumente im Ordner von "
                            "tomedesk.inp. Aufruf: tomedesk [--check | --help | --version]\n");
  EXPECT_EQ(Snapshot(dir.Path), before);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedTest,
    testing::Values(RefusedCase{"AnExportName", {"bestand.txt"}, "Argument \u201Ebestand.txt\u201C"},
                    RefusedCase{"ShortHelp", {"-h"}, "Argument \u201E-h\u201C"},
                    RefusedCase{"OtherCase", {"--Version"}, "Argument \u201E--Version\u201C"},
                    RefusedCase{"Empty", {""}, "Argument \u201E\u201C"},
                    RefusedCase{"ControlBytes", {"a\x1b[2J\n"}, "Argument \u201Ea\\x1B[2J\\n\u201C"},
                    RefusedCase{"TwoQuestions", {"--help", "x"}, "Argumente \u201E--help\u201C \u201Ex\u201C"},
                    RefusedCase{"CheckTwice", {"--check", "--check"},
                                "Argumente \u201E--check\u201C \u201E--check\u201C"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CheckUsageTest, HelpNamesTheCheckAndItsExitStatuses) {
  TempDir dir;
  e2e::RunResult run = RunIn(dir.Path, {}, {"--help"});
  EXPECT_NE(run.Console.find("tomedesk --check\n"), std::string::npos) << run.Console;
  EXPECT_NE(run.Console.find("3 bei Hinweisen"), std::string::npos) << run.Console;
  EXPECT_NE(run.Console.find("tomedesk --check && tomedesk > bericht.txt && upload 00001.txt"), std::string::npos);
}

}  // namespace
