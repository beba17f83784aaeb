// Whole runs on a pseudo-terminal: what the terminal shows of the
// program's code page 850 texts and of an export's texts, and the failure
// report's wait for a key, ended by a key or by a signal, stopped by
// Ctrl-Z, or left out in a run in the background.

#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/terminal_run.h"
#include "tests/test_files.h"

namespace {

using terminal_run::TerminalRun;
using test_files::TempDir;
using test_files::WriteFile;

constexpr std::string_view kClearWindow = "\x1b[H\x1b[2J";
constexpr std::string_view kPrompt = "Beliebige Taste zum Fortsetzen drücken";

void WriteRun(const TempDir& dir, std::string_view rows) {
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\nuser=1\r\n");
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", "Bestell-Nr\tAutor\tTitel\tGewicht in g\tSparten-Nr.\tID\r\n" + std::string(rows));
}

// What a terminal shows, as code points; empty when it is not UTF-8.
std::u32string Decoded(std::string text) {
  iconv_t convert = iconv_open("UTF-32LE", "UTF-8");
  std::u32string points(text.size(), U'\0');
  char* in = text.data();
  char* out = reinterpret_cast<char*>(points.data());
  std::size_t in_left = text.size(), out_left = points.size() * sizeof(char32_t);
  std::size_t converted = iconv(convert, &in, &in_left, &out, &out_left);
  iconv_close(convert);
  if (converted == static_cast<std::size_t>(-1)) return {};
  points.resize(points.size() - out_left / sizeof(char32_t));
  return points;
}

// The control codes among what a terminal shows, apart from TAB, CR and LF.
std::vector<char32_t> ControlCodes(const std::u32string& points) {
  std::vector<char32_t> controls;
  for (char32_t c : points) {
    if ((c < 32 && c != '\t' && c != '\r' && c != '\n') || (c >= 127 && c < 160)) controls.push_back(c);
  }
  return controls;
}

// A UTF-8 export with two stray Windows-1252 bytes: those show as their
// Windows-1252 letters, the rest as the UTF-8 it is.
TEST(TerminalTest, ExportTextsInTheirCodingAndNoControlCodeReachTheTerminal) {
  TempDir dir;
  const std::string start = "Grüße aus Köln ";
  // The 60-byte cut splits the "ü" of "über".
  const std::string long_title = start + std::string(59 - start.size(), '.') + "über alles";
  WriteRun(dir, "4711\tA\t" + long_title + "\t100\r\n"
                "4712\tB\tEinf\xFChrung\t100\r\n"
                "ä13\tC\tT\t100\r\n"
                "4714\tD\t\x1b]2;title\a\x1b[2J\x1b[8m Rest\t100\r\n"
                "4715\tE\tCSI \xC2\x9B" "31m\t100\r\n"
                "4716\tF\t\x9B" "31m \x1b\x07\t100\r\n"
                "4717\tÖ\tÄÖÜäöüß\t100\r\n");
  TerminalRun run;
  terminal_run::StartOnTerminal(run, dir.Path, false);
  int status = terminal_run::WaitForEnd(run);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(run.Output.substr(0, kClearWindow.size()), kClearWindow);
  const std::string lines[] = {
      "   1. 4711 " + start + std::string(59 - start.size(), '.') + "\r\n",
      "   2. 4712 Einführung\r\n",
      "   3. ä13 T\r\n",
      "   4. 4714 ←]2;title•←[2J←[8m Rest\r\n",
      "   5. 4715 CSI \uFFFD31m\r\n",
      "   6. 4716 ›31m ←•\r\n",
      "   7. 4717 ÄÖÜäöüß\r\n",
  };
  for (const std::string& line : lines) EXPECT_NE(run.Output.find(line), std::string::npos) << line;
  std::u32string shown = Decoded(run.Output.substr(kClearWindow.size()));
  ASSERT_FALSE(shown.empty()) << "not UTF-8";
  EXPECT_EQ(ControlCodes(shown), std::vector<char32_t>{});
}

// Each file's texts in its own code page: settings and a list written in
// code page 850 by a DOS editor, an export in Windows-1252 from Excel.
TEST(TerminalTest, TextsOfEachFileShowInThatFilesCodePage) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\nzustand=Gepr\x81" "ft\r\nuser=1\r\n");
  WriteFile(dir.Path / "liste.txt", "B\x81" "cher.txt\r\n");
  WriteFile(dir.Path / "B\x81" "cher.txt", "Bestell-Nr\tAutor\tTitel\tGewicht in g\tSparten-Nr.\tID\r\n"
                                         "4711\tM\xFCller\tGr\xFC\xDF" "e aus K\xF6ln\t100\t1\t9\r\n");
  TerminalRun run;
  terminal_run::StartOnTerminal(run, dir.Path, false);
  int status = terminal_run::WaitForEnd(run);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  const std::string lines[] = {
      "Zustand: Geprüft. \r\n",
      "Datei: Bücher.txt\r\n",
      "   1. 4711 Grüße aus Köln\r\n",
      "Ausgabedatei: 00001.txt\r\n",
  };
  for (const std::string& line : lines) EXPECT_NE(run.Output.find(line), std::string::npos) << line << run.Output;
}

// A run that lists no category ends with "Sparten " and no line end: the
// terminal gets one, so that the prompt starts a line of its own. A hint
// (an export without a category column has one) comes after it, on
// standard error, which is the terminal as well, and adds none.
TEST(TerminalTest, ALastLineWithoutItsEndGetsOne) {
  struct Case {
    const char* name;
    std::string_view export_bytes;
    std::string_view after_the_table;  // the end of the output from "\r\nSparten "
  };
  const Case cases[] = {
      {"an empty category field",
       "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tSparten-Nr.\tID\r\n4711\tA\tT\t100\t5,00\t\t91\r\n",
       "\r\nSparten \r\n"},
      {"no category column", "Bestell-Nr\tAutor\tTitel\tGewicht in g\tID\r\n4711\tA\tT\t100\t9\r\n",
       "\r\nSparten \r\ntomedesk: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\nuser=1\r\n");
    WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
    WriteFile(dir.Path / "e.txt", c.export_bytes);
    TerminalRun run;
    terminal_run::StartOnTerminal(run, dir.Path, false);
    int status = terminal_run::WaitForEnd(run);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::size_t table = run.Output.rfind("\r\nSparten ");
    ASSERT_NE(table, std::string::npos) << run.Output;
    EXPECT_EQ(run.Output.substr(table, c.after_the_table.size()), c.after_the_table);
    if (c.after_the_table.ends_with("\n")) {
      EXPECT_EQ(run.Output.size(), table + c.after_the_table.size());
    }
  }
}

TEST(TerminalTest, FailureMessageInCodePage850ShowsAsUtf8) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\n");
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  // A condition code without a name is outside the table of names.
  WriteFile(dir.Path / "e.txt", "Bestell-Nr\tAutor\tZustand\r\n1\tA\t5 - 100 g\r\n");
  TerminalRun run;
  terminal_run::StartOnTerminal(run, dir.Path, false);
  terminal_run::WaitForEnd(run);
  EXPECT_NE(run.Output.find("\r\nIndex außerhalb des Bereichs in Modul TOMEDESK an Adresse "), std::string::npos)
      << run.Output;
  // Standard input is no terminal: no wait for a key.
  EXPECT_EQ(run.Output.find("Beliebige Taste"), std::string::npos);
}

// The failure report of a run whose list is a folder.
void WriteFailingRun(const TempDir& dir) {
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste\r\n");
  std::filesystem::create_directory(dir.Path / "liste");
}

// Memory runs out for the console's first buffer, before the window is
// cleared: the report shows in UTF-8 all the same, needing no memory.
TEST(TerminalTest, TheReportOfARunOutOfMemoryShowsWithoutABuffer) {
  TempDir dir;
  WriteRun(dir, "1\tA\tT\t100\r\n");
  TerminalRun run;
  terminal_run::StartOnTerminal(run, dir.Path, false, {}, "TOMEDESK_FAULT_BUFFER=1");
  int status = terminal_run::WaitForEnd(run);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // The hints on standard error, the terminal as well, come after it.
  const std::string report = "\r\nSpeicherkapazität reicht nicht aus in Modul TOMEDESK an Adresse 0106:100B\r\n";
  EXPECT_EQ(run.Output.substr(0, report.size()), report);
  EXPECT_EQ(run.Output.find("\x1b"), std::string::npos);
}

// A run that fails (its list is a folder) and waits at the report's prompt,
// without echo and line mode, with keys typed ahead to be dropped.
void StartWaitingRun(TerminalRun& run, const TempDir& dir, std::string_view typed_ahead) {
  WriteFailingRun(dir);
  terminal_run::StartOnTerminal(run, dir.Path, true, typed_ahead);
  ASSERT_TRUE(terminal_run::ReadUntil(run, kPrompt)) << run.Output;
  ASSERT_TRUE(terminal_run::WaitForKeyWaitModes(run)) << run.Output;
}

// The hint of the waiting run's failure, on standard error, which is the
// terminal as well.
constexpr std::string_view kFolderHint =
    "tomedesk: liste: Fehler 75 beim \u00D6ffnen: liste ist ein Ordner, keine Datei; tragen Sie bei "
    "datei= in tomedesk.inp den Namen der Listendatei ein. [fehler]\n";

// What the terminal showed after the prompt.
std::string AfterPrompt(const TerminalRun& run) {
  std::size_t prompt = run.Output.find(kPrompt);
  return prompt == std::string::npos ? run.Output : run.Output.substr(prompt + kPrompt.size());
}

// The hints come before the wait, on a line of their own after the
// prompt's; the key ends the prompt's line on the console.
TEST(TerminalTest, KeyEndsTheWaitUnshownAndTheModesReturn) {
  TempDir dir;
  TerminalRun run;
  StartWaitingRun(run, dir, "");
  ASSERT_TRUE(terminal_run::ReadUntil(run, kFolderHint)) << run.Output;
  terminal_run::Type(run, "x");
  int status = terminal_run::WaitForEnd(run);
  EXPECT_TRUE(WIFEXITED(status)) << status;
  EXPECT_NE(run.Output.find("\r\nPfad-/Datei-Zugriffsfehler in Modul TOMEDESK"), std::string::npos) << run.Output;
  EXPECT_EQ(AfterPrompt(run), "\n" + std::string(kFolderHint) + "\r\n");
  EXPECT_TRUE(terminal_run::SameModes(terminal_run::CurrentModes(run), run.Before));
}

// An arrow key sends three bytes, "ä" two: the wait takes them all, and
// none is left for the shell.
TEST(TerminalTest, AKeyPressOfSeveralBytesIsTakenWhole) {
  for (std::string_view key : {"\x1b[A", "\xC3\xA4", "\x1bOP"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(key)));
    TempDir dir;
    TerminalRun run;
    StartWaitingRun(run, dir, "");
    terminal_run::Type(run, key);
    int status = terminal_run::WaitForEnd(run);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(terminal_run::UnreadInput(run), "");
    EXPECT_TRUE(terminal_run::SameModes(terminal_run::CurrentModes(run), run.Before));
  }
}

TEST(TerminalTest, SignalDuringTheWaitRestoresTheModesAndEndsTheProgramByIt) {
  struct Case {
    int signal_number;
    std::string_view keys;  // typed to send it; none: sent by kill
  };
  const Case cases[] = {{SIGINT, "\x03"}, {SIGQUIT, "\x1c"}, {SIGTERM, ""}, {SIGHUP, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal_number));
    TempDir dir;
    TerminalRun run;
    // Without the drop of typed-ahead keys, "a" would end the wait.
    StartWaitingRun(run, dir, "a");
    if (c.keys.empty()) {
      ASSERT_EQ(::kill(run.Pid, c.signal_number), 0);
    } else {
      terminal_run::Type(run, c.keys);
    }
    int status = terminal_run::WaitForEnd(run);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
    EXPECT_TRUE(terminal_run::SameModes(terminal_run::CurrentModes(run), run.Before));
    // The hints came before the wait: a Ctrl-C there, or a window that
    // closes (SIGHUP), loses none.
    EXPECT_EQ(AfterPrompt(run), "\n" + std::string(kFolderHint));
  }
}

// `tomedesk &`: the terminal is the run's input and output, but the run
// is not in its foreground, so it may not change the terminal's modes; it
// ends as a redirected run does, without the wait, and is never stopped.
TEST(TerminalTest, ARunInTheBackgroundEndsWithoutTheWaitAndIsNeverStopped) {
  TempDir dir;
  WriteFailingRun(dir);
  terminal_run::JobOutcome job = terminal_run::RunAsJob(dir.Path, false, terminal_run::JobScript::kToItsEnd);
  EXPECT_FALSE(job.StoppedOnTheWay);
  ASSERT_TRUE(WIFEXITED(job.Status)) << job.Status;
  EXPECT_EQ(WEXITSTATUS(job.Status), 1);
  EXPECT_NE(job.Output.find("\r\nPfad-/Datei-Zugriffsfehler in Modul TOMEDESK"), std::string::npos) << job.Output;
  EXPECT_EQ(job.Output.find("Beliebige Taste"), std::string::npos);
}

// Ctrl-Z at the wait gives the shell the terminal in the modes it had
// before the run; `fg` brings the wait back without echo and line mode,
// and a key ends it.
TEST(TerminalTest, CtrlZAtTheWaitRestoresTheModesAndFgSetsTheWaitsModesAgain) {
  TempDir dir;
  WriteFailingRun(dir);
  terminal_run::JobOutcome job =
      terminal_run::RunAsJob(dir.Path, true, terminal_run::JobScript::kSuspendAndResume);
  ASSERT_TRUE(job.ReachedTheWait) << job.Output;
  ASSERT_TRUE(job.StoppedByCtrlZ) << job.Status;
  EXPECT_TRUE(job.ModesRestoredWhileStopped);
  EXPECT_TRUE(job.WaitModesAfterResume);
  ASSERT_TRUE(WIFEXITED(job.Status)) << job.Status;
  EXPECT_EQ(WEXITSTATUS(job.Status), 1);
  EXPECT_NE(job.Output.find(kPrompt), std::string::npos) << job.Output;
}

}  // namespace
