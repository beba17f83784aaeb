// Whole runs with hinweise-aus= in tomedesk.inp: the kinds it names are
// silenced in the run and in --check, and nothing else changes: not a byte
// of the console or of a file. A failure's hint is never silenced.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/end_to_end.h"

namespace {

namespace fs = std::filesystem;

using e2e::RunIn;
using e2e::TempDir;
using test_files::ReadFile;
using test_files::WriteFile;

void LayDemo(const fs::path& dir, const std::string& extra_settings) {
  fs::copy(TOMEDESK_SOURCE_DIR "/examples/demo", dir, fs::copy_options::recursive);
  WriteFile(dir / "tomedesk.inp", ReadFile(dir / "tomedesk.inp") + extra_settings);
}

// The demo's two slips are on purpose; a seller who accepts them passes
// the check.
TEST(SilencedHintsTest, TheNamedKindsAreSilencedAndNothingElseChanges) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "[leere-id]\n|[preis-ohne-komma]\n"},
      {"hinweise-aus=leere-id\r\n", "[preis-ohne-komma]\n"},
      {"hinweise-aus= Preis-ohne-Komma , leere-id ' beide sind Absicht\r\n", ""},
      {"HINWEISE-AUS=preis-ohne-komma\r\nhinweise-aus=leere-id\r\n", ""},
      // A kind that no hint has is told, and the others are silenced all the same.
      {"hinweise-aus=" + std::string(300, 'x') + ",leere-id,preis-ohne-komma\r\n", "[hinweise-aus]\n"},
  };
  TempDir plain_dir;
  LayDemo(plain_dir.Path, "");
  e2e::RunResult plain = RunIn(plain_dir.Path);
  for (const auto& [line, kinds] : cases) {
    TempDir dir, checked;
    LayDemo(dir.Path, line);
    LayDemo(checked.Path, line);
    e2e::RunResult run = RunIn(dir.Path);
    EXPECT_EQ(run.Console, plain.Console) << line;
    EXPECT_EQ(run.ExitCode, 0) << line;
    std::map<std::string, std::string> files = run.Files, plain_files = plain.Files;
    files.erase("tomedesk.inp");
    plain_files.erase("tomedesk.inp");
    EXPECT_EQ(files, plain_files) << line;
    // The hints that stay, by their kinds.
    std::string seen;
    for (std::size_t end = run.Errors.find('\n'); end != std::string::npos; end = run.Errors.find('\n', end + 1)) {
      std::size_t open = run.Errors.rfind('[', end);
      if (!seen.empty()) seen += "|";
      seen += run.Errors.substr(open, end + 1 - open);
    }
    EXPECT_EQ(seen, kinds) << line;
    e2e::RunResult check = RunIn(checked.Path, {}, {"--check"});
    EXPECT_EQ(check.ExitCode, kinds.empty() ? 0 : 3) << line << check.Errors;
  }
}

// A misspelt key silences nothing and is told as the hinweise-aus= it
// likely means; a kind that no hint has is told with the kinds there are.
TEST(SilencedHintsTest, SlipsOfTheLineAreToldAndSilenceNothing) {
  struct SlipCase {
    std::string Line, Told;
    bool EmptyIdTold, PriceTold;  // the demo's two slips
  };
  const SlipCase cases[] = {
      {"hinweise-aus =leere-id\r\n",
       "tomedesk: tomedesk.inp Zeile 7: \u201Ehinweise-aus =leere-id\u201C wird \u00FCbergangen: Leerzeichen oder "
       "Tabs vor dem = machen den Schl\u00FCssel unbekannt; gemeint ist wohl \u201Ehinweise-aus=\u201C. "
       "[unbekannter-schluessel]\n", true, true},
      {"hinweis-aus=leere-id\r\n",
       "tomedesk: tomedesk.inp Zeile 7: \u201Ehinweis-aus=leere-id\u201C wird \u00FCbergangen: der Schl\u00FCssel "
       "\u201Ehinweis-aus\u201C ist unbekannt; gemeint ist wohl \u201Ehinweise-aus=\u201C. [unbekannter-schluessel]\n", true, true},
      {"hinweise_aus=leere-id\r\n",
       "tomedesk: tomedesk.inp Zeile 7: \u201Ehinweise_aus=leere-id\u201C wird \u00FCbergangen: der Schl\u00FCssel "
       "\u201Ehinweise_aus\u201C ist unbekannt; gemeint ist wohl \u201Ehinweise-aus=\u201C. [unbekannter-schluessel]\n", true, true},
      {"farbe=rot\r\n",
       "tomedesk: tomedesk.inp Zeile 7: \u201Efarbe=rot\u201C wird \u00FCbergangen: der Schl\u00FCssel \u201Efarbe\u201C "
       "ist unbekannt; bekannt sind datei, zustand, gross, klein, user und hinweise-aus. [unbekannter-schluessel]\n",
       true, true},
      {"hinweise-aus=leere-ids, preis-ohne-komma, Texttrenner\r\n",
       "tomedesk: tomedesk.inp Zeile 7: hinweise-aus= nennt \u201Eleere-ids\u201C, eine Art, die kein Hinweis hat, "
       "und schaltet so nichts aus; es gibt ",
       true, false},
  };
  TempDir plain_dir;
  LayDemo(plain_dir.Path, "");
  std::string plain_errors = RunIn(plain_dir.Path).Errors;
  for (const SlipCase& c : cases) {
    TempDir dir;
    LayDemo(dir.Path, c.Line);
    e2e::RunResult run = RunIn(dir.Path);
    EXPECT_EQ(run.Errors.rfind(c.Told, 0), 0u) << c.Line << run.Errors;
    EXPECT_EQ(run.Errors.find("[leere-id]") != std::string::npos, c.EmptyIdTold) << c.Line << run.Errors;
    EXPECT_EQ(run.Errors.find("[preis-ohne-komma]") != std::string::npos, c.PriceTold) << c.Line << run.Errors;
  }
  // The list of kinds names the ones a seller may silence, and not a failure's.
  TempDir dir;
  LayDemo(dir.Path, "hinweise-aus=leere-ids\r\n");
  std::string errors = RunIn(dir.Path).Errors;
  EXPECT_NE(errors.find(", unbekannter-schluessel, hinweise-aus, "), std::string::npos) << errors;
  EXPECT_NE(errors.find(", preis-ohne-komma, "), std::string::npos) << errors;
  EXPECT_EQ(errors.find("fehler,"), std::string::npos) << errors;
  EXPECT_NE(plain_errors, "");
}

TEST(SilencedHintsTest, AFailuresHintIsNeverSilenced) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\nhinweise-aus=fehler\r\n");
  fs::create_directory(dir.Path / "liste.txt");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_NE(run.Errors.find("Fehler 75"), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("[fehler]"), std::string::npos) << run.Errors;
}

}  // namespace
