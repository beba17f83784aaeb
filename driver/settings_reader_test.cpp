#include "driver/settings_reader.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/hints.h"
#include "tests/test_files.h"

namespace {

// Settings and hints of a run that has read the lines, the console left out.
struct ReadOutcome {
  RunSettings Settings;
  std::vector<std::string> Hints;
};

std::unique_ptr<RunState> QuietState() {
  auto state = std::make_unique<RunState>();
  state->Console.Broken = true;
  return state;
}

ReadOutcome Outcome(const RunState& state) {
  HintSurroundings around;
  around.Folder = "/ordner";
  return {state.Settings, ChooseHints(state.Notes, around)};
}

// Each line held whole, as a short line always is.
ReadOutcome HeldWhole(const std::vector<std::string>& lines) {
  auto state = QuietState();
  state->Notes.SettingsRead = true;
  for (const std::string& line : lines) ProcessSettingsLine(*state, line);
  return Outcome(*state);
}

// The lines read from a settings file in the current folder.
ReadOutcome ReadFromFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  test_files::WriteFile("tomedesk.inp", bytes);
  auto state = QuietState();
  ReadSettings(*state);
  return Outcome(*state);
}

// Lines longer than a hint shows are held only as far as they may set a
// value; what the reader then keeps gives the settings and hints that the
// whole lines give.
TEST(SettingsReaderTest, LongLinesGiveWhatTheWholeLinesGive) {
  const std::string kLong(5000, 'q');
  const std::string kBlanks(700, ' ');
  const std::string kManyBlanks(300000, ' ');
  const std::vector<std::string> cases[] = {
      {"'" + kLong, "datei=liste.txt"},
      {kBlanks + "' Kommentar" + kLong},
      {"farbe=" + kLong, "user=7"},
      {"farbe" + kLong + "=rot"},
      {kBlanks + "Farbe" + kLong + "=rot" + kLong},
      {kLong + "' kein Schl\x81ssel = wert"},
      {kLong},
      {"abc'" + kLong + "=x"},
      {"datei=" + kLong},
      {kBlanks + "ZUSTAND=" + kLong + "'Kommentar"},
      {"gross=https://" + kLong, "klein=" + kLong},
      {"datei =" + kLong},
      {"farbe=" + kLong + "\n" + kLong, "user=1"},
      {"'" + kLong + "\nuser=1\n" + kLong},
      {kLong + "\n=x"},
      {kManyBlanks + "datei=liste.txt", kManyBlanks},
      {kManyBlanks + "farbe=rot", kManyBlanks + "'" + kLong},
  };
  test_files::TempDir dir;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path);
  for (const std::vector<std::string>& lines : cases) {
    SCOPED_TRACE(lines[0].substr(0, 40));
    ReadOutcome whole = HeldWhole(lines);
    ReadOutcome read = ReadFromFile(lines);
    EXPECT_EQ(read.Hints, whole.Hints);
    EXPECT_EQ(read.Settings.ListFileName, whole.Settings.ListFileName);
    EXPECT_EQ(read.Settings.ConditionPrefix, whole.Settings.ConditionPrefix);
    EXPECT_EQ(read.Settings.LargePictureBase, whole.Settings.LargePictureBase);
    EXPECT_EQ(read.Settings.SmallPictureBase, whole.Settings.SmallPictureBase);
    EXPECT_EQ(read.Settings.UserId, whole.Settings.UserId);
  }
  std::filesystem::current_path(previous);
}

}  // namespace
