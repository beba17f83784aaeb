/*
 * Runs the program on inputs that make it end early: each test fills a fresh folder, starts the
 * program there through RunIn and compares console bytes, exit status or the files left behind. A
 * missing settings or list file ends in a stop with status 2, a runtime failure in a report with
 * status 1. Expected consoles are put together in the order of printing: banner, setting echoes,
 * then the stop or report. Two tables feed the cases that share one check; the other tests need a
 * special folder entry or look at the files afterwards.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

using e2e::Banner;
using e2e::Lines;
using e2e::MaskLocation;
using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

const std::string kSettingsStop =
    Lines({"", "Die Datei tomedesk.inp existiert nicht.", "Bitte anlegen (Anleitung lesen!).", "Stop!"});

std::string ListStop(const std::string& list_name) {
  return Lines({"", "Die Datei " + list_name + " (aus Datei= in tomedesk.inp) existiert nicht.",
                "Bitte anlegen (Anleitung lesen!).", "Stop!"});
}

// The leading line end belongs to the report, so after a finished console line it shows as a blank
// line. The location stands here in its masked form, so a console must go through MaskLocation
// before it is compared with this.
std::string Report(const std::string& message) {
  return "\r\n" + message + " in Modul TOMEDESK an Adresse SSSS:OOOO\r\n";
}

TEST(RunDriverTest, MissingSettingsFileStopsAndLeavesItEmpty) {
  TempDir dir;
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Console, Banner() + kSettingsStop);
  // Exactly one file: the stop comes before the pages are opened, and the program itself creates
  // the missing settings file empty. A second run would therefore meet the case of the next test.
  ASSERT_EQ(run.Files.size(), 1u);
  EXPECT_EQ(run.Files.at("tomedesk.inp"), "");
}

TEST(RunDriverTest, EmptySettingsFileStopsTheSameWay) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "");
  // The old page is a probe. A missing list is noticed only after the pages are begun anew, but
  // empty settings must stop the run while the page is still untouched.
  WriteFile(dir.Path / "bookindx.htm", "old");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.Console, Banner() + kSettingsStop);
  EXPECT_EQ(run.Files.at("bookindx.htm"), "old");
}

TEST(RunDriverTest, MissingListStopsAfterThePageHeaders) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\n");
  WriteFile(dir.Path / "bookindx.htm", "old contents that must go");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Console, Banner() + Lines({"Datei zu verarbeiten: liste.txt"}) + ListStop("liste.txt"));
  EXPECT_EQ(run.Files.at("liste.txt"), "");
  // Headers only: the index page has no footer after a stop in the list phase.
  EXPECT_EQ(run.Files.at("bookindx.htm").find("erzeugt"), std::string::npos);
  // rfind from position 0 can match only at the very start, so the result 0 means that the page
  // begins with this text and the old contents are gone.
  EXPECT_EQ(run.Files.at("bookindx.htm").rfind("<p align=justify>Sie finden", 0), 0u);
  EXPECT_EQ(run.Files.at("booklink.lin").rfind("Meine B&uuml;cher bei", 0), 0u);
}

struct SettingsCase {
  const char* name;
  std::string settings;
  std::string echo;  // the echo lines between banner and the list's stop
};

class SettingsEchoTest : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsEchoTest, EchoesRecognisedSettingsInFileOrder) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", GetParam().settings);
  e2e::RunResult run = RunIn(dir.Path);
  std::string expected = Banner() + GetParam().echo;
  // Only the beginning is compared, because the ending depends on the case: with a datei= line the
  // run goes on to look for the list, without one it fails with a report. A console that is too
  // short gives a shorter substr and so a mismatch.
  ASSERT_EQ(run.Console.substr(0, expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsEchoTest,
    testing::Values(
        SettingsCase{"WorkedExamples",
                     "  datei=liste.txt\r\nDatei=C:\\BUCH\\liste.txt\r\ndatei =x.txt\r\n"
                     "zustand=Gebraucht ' alle Angaben ohne Gewaehr\r\nzustand=Gut erhalten.\r\n"
                     "zustand=\r\ngross=http://server/bilder\r\nklein=bilder/klein\r\nuser=4711\r\n"
                     "' datei=alt.txt\r\nfarbe=rot\r\nnur ein Wort\r\n",
                     Lines({"Datei zu verarbeiten: liste.txt", "Datei zu verarbeiten: C:\\BUCH\\liste.txt",
                            "Zustand: Gebraucht. ", "Zustand: Gut erhalten.", "Zustand: . ",
                            "Grosse Bilder: http://server/bilder/", "UserID bei folioplatz: 4711"})},
        SettingsCase{"KeysAnyCaseValuesTrimmed",
                     "USER=a\r\nUser=b\r\ndatei = liste.txt\r\ndatei= liste.txt \r\nuser=O'Neill\r\n",
                     Lines({"UserID bei folioplatz: a", "UserID bei folioplatz: b",
                            "Datei zu verarbeiten: liste.txt", "UserID bei folioplatz: O"})},
        SettingsCase{"PictureBases",
                     "gross=HTTP://server\r\ngross=http://server/\r\nklein=http://server/klein\r\n"
                     "klein=ftp://x\r\n",
                     Lines({"Grosse Bilder: http://server/", "Kleine Bilder: http://server/klein/"})},
        SettingsCase{"TabsAreOrdinaryCharacters", "user\t=x\r\nuser=\tx\r\n",
                     Lines({"UserID bei folioplatz: \tx"})},
        SettingsCase{"LineRules",
                     // CR alone ends a line, LF alone is part of it, NUL is dropped.
                     std::string("user=a\rus\0er=b\r\nuser=c\nd\r\n", 25),
                     Lines({"UserID bei folioplatz: a", "UserID bei folioplatz: b",
                            "UserID bei folioplatz: c\nd"})},
        SettingsCase{"CtrlZEndsTheFile", "user=a\r\n\x1auser=b\r\n", Lines({"UserID bei folioplatz: a"})},
        SettingsCase{"CtrlZFirstGivesNoLine", "\x1auser=b\r\n", ""},
        SettingsCase{"LastLineWithoutLineEnd", "user=a", Lines({"UserID bei folioplatz: a"})}),
    [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

struct FailureCase {
  const char* name;
  std::map<std::string, std::string> files;
  std::string message;
};

class FailureReportTest : public testing::TestWithParam<FailureCase> {};

TEST_P(FailureReportTest, EndsWithTheReportAndExitStatusOne) {
  TempDir dir;
  for (const auto& [name, bytes] : GetParam().files) WriteFile(dir.Path / name, bytes);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 1);
  std::string console = MaskLocation(run.Console);
  std::string report = Report(GetParam().message);
  // The sizes are unsigned: with a shorter console the subtraction below would wrap round and
  // substr would throw.
  ASSERT_GE(console.size(), report.size());
  EXPECT_EQ(console.substr(console.size() - report.size()), report) << console;
}

// The backslash separates folders on Linux too: fehlt\l.txt lies in a missing folder and is a
// failure, while a missing list in an existing folder is created empty and only stops the run.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailureReportTest,
    testing::Values(
        FailureCase{"NoListFileName", {{"tomedesk.inp", "user=1\r\n"}}, "Falscher Dateiname oder Dateinummer"},
        FailureCase{"EmptyListLine",
                    {{"tomedesk.inp", "datei=l.txt\r\n"}, {"l.txt", "\r\n"}},
                    "Falscher Dateiname oder Dateinummer"},
        FailureCase{"ListInMissingDirectory", {{"tomedesk.inp", "datei=fehlt\\l.txt\r\n"}}, "Pfad nicht gefunden"},
        FailureCase{"ExportInMissingDirectory",
                    {{"tomedesk.inp", "datei=l.txt\r\n"}, {"l.txt", "fehlt\\e.txt\r\n"}},
                    "Pfad nicht gefunden"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(RunDriverTest, IndexPageThatIsADirectoryIsAnAccessFailure) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=l.txt\r\n");
  std::filesystem::create_directory(dir.Path / "bookindx.htm");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(MaskLocation(run.Console),
            Banner() + Lines({"Datei zu verarbeiten: l.txt"}) + Report("Pfad-/Datei-Zugriffsfehler"));
  // The index page is opened before the link page, so its failure leaves no link page. The list is
  // missing as well, but it is looked up later and gives no stop here.
  EXPECT_EQ(run.Files.count("booklink.lin"), 0u);
}

TEST(RunDriverTest, IndexPageOnAFullDiskFailsAtItsFirstWrite) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=l.txt\r\n");
  // /dev/full can be opened but answers writes with "no space left". The page headers must reach
  // it before the list is looked up, or the missing l.txt would stop the run first.
  std::filesystem::create_symlink("/dev/full", dir.Path / "bookindx.htm");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(MaskLocation(run.Console),
            Banner() + Lines({"Datei zu verarbeiten: l.txt"}) + Report("Diskette/Festplatte voll"));
}

TEST(RunDriverTest, ReadOnlyOldUploadFileCannotBeRemoved) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=l.txt\r\n");
  WriteFile(dir.Path / "l.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", "Autor\r\nA\r\n");
  // Linux lets a file be removed if its folder is writable, whatever the file's own mode, so the
  // program has to refuse a read-only file by itself.
  WriteFile(dir.Path / "00001.txt", "old");
  ::chmod((dir.Path / "00001.txt").c_str(), 0444);
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(MaskLocation(run.Console), Banner() +
                                           Lines({"Datei zu verarbeiten: l.txt", "", "Datei: e.txt"}) +
                                           Report("Pfad-/Datei-Zugriffsfehler"));
  EXPECT_EQ(run.Files.at("00001.txt"), "old");
}

TEST(RunDriverTest, UploadFileThatIsTheExportKeepsTheExport) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=l.txt\r\n");
  WriteFile(dir.Path / "l.txt", "00001.TXT\r\n");
  // On a case-sensitive file system 00001.TXT and the upload file 00001.txt are two names, yet the
  // program must treat them as one file, already open as the export.
  WriteFile(dir.Path / "00001.TXT", "Autor\r\nA\r\n");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(MaskLocation(run.Console), Banner() +
                                           Lines({"Datei zu verarbeiten: l.txt", "", "Datei: 00001.TXT"}) +
                                           Report("Datei bereits ge\x94" "ffnet"));
  EXPECT_EQ(run.Files.at("00001.TXT"), "Autor\r\nA\r\n");
  EXPECT_EQ(run.Files.count("00001.txt"), 0u);
}

}  // namespace
