#include "driver/hints.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/driver_sites.h"

namespace {

// Only the folder is set; what the names were found to be on disk stays at its defaults, and a
// test that needs more changes a copy.
HintSurroundings InFolder(std::string folder) {
  HintSurroundings around;
  around.Folder = std::move(folder);
  return around;
}

const HintSurroundings kDaten = InFolder("/daten");

TEST(LikelyKeyTest, FindsTheKnownKeyASlipMeans) {
  // Three blanks after "datei" are already 3 edits, so that case passes only through the
  // comparison without trailing blanks. The empty key is 4 edits from "user", the shortest known
  // key, and so matches nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"zustnad", "zustand"},
      {"user ", "user"},
      {"datei\t", "datei"},
      {"datei   ", "datei"},
      {"dattei", "datei"},
      {"gros", "gross"},
      {"kleine", "klein"},
      {"usr", "user"},
      {"farbe", ""},
      {"bilder", ""},
      {"", ""},
  };
  for (const auto& [key, likely] : cases) EXPECT_EQ(LikelyKey(key), likely) << key;
}

TEST(ShownTextTest, ShowsUtf8AsItIsAndEscapesTheRest) {
  // Some literals are split after a hex escape because it takes in every hex digit that follows:
  // the "c" of "cher" would become part of \x81. U+009B is well-formed UTF-8 but still escaped,
  // being a control, while U+00A0 is shown as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"a.txt\nb.txt", "a.txt\\nb.txt"},
      {"a\tb\r", "a\\tb\\r"},
      {"B\x81"
       "cher",
       "B\\x81cher"},
      {"M\xC3\xB6rder", "M\xC3\xB6rder"},
      {"\xC3", "\\xC3"},                    // a sequence cut off
      {"\xE0\x80\x80", "\\xE0\\x80\\x80"},  // an overlong form
      {"\x1b[2J\x7f", "\\x1B[2J\\x7F"},
      {"\xC2\x9B"
       "2J",
       "\\xC2\\x9B2J"},  // a C1 control
      {"\xC2\xA0", "\xC2\xA0"},
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(ShownText(bytes), shown) << bytes;
  // The ellipsis comes on top of the limit, which counts characters, not bytes: below, three
  // two-byte letters with a limit of 2 keep two whole letters, 4 bytes.
  EXPECT_EQ(ShownText(std::string(70, 'x'), 60), std::string(60, 'x') + "\u2026");
  EXPECT_EQ(ShownText("\xC3\xB6\xC3\xB6\xC3\xB6", 2), "\xC3\xB6\xC3\xB6\u2026");
}

// A proposed command must name the file whole, and nothing a terminal
// would act on may reach it.
TEST(CommandNameTest, QuotesForTheShellOrLeavesOutWhatCannotBeTyped) {
  // A quote inside a quoted name closes the quoting, stands escaped, and opens it again. "./"
  // keeps a name that begins with "-" from being read as an option. An empty result means that the
  // name cannot be offered in a command.
  const std::pair<std::string, std::string> cases[] = {
      {"liste.txt", "liste.txt"},
      {"lager\\alt.txt", "lager/alt.txt"},
      {"mein export.txt", "'mein export.txt'"},
      {"Lager's.txt", "'Lager'\\''s.txt'"},
      {"-n.txt", "./'-n.txt'"},
      {"M\xC3\xB6rder.txt", "'M\xC3\xB6rder.txt'"},
      {"a\x1b[2J.txt", ""},
      {"b\x81" "cher.txt", ""},
      {"a\x7F", ""},
      {"", ""},
  };
  for (const auto& [name, command] : cases) EXPECT_EQ(CommandName(name), command) << name;
}

TEST(ChooseHintsTest, ARunWithNothingToSayHasNoHints) {
  RunNotes hints;
  hints.SettingsRead = true;
  EXPECT_TRUE(ChooseHints(hints, kDaten).empty());
}

// The folder lock fails with 55 at its own operation, before the settings
// are read; 55 elsewhere (the upload file is the export) is no lock.
TEST(ChooseHintsTest, AFolderLockHeldByAnotherRunIsNamed) {
  RunNotes hints;
  hints.Failure = RunFailure{kFailAlreadyOpen, kOpLock, kSiteOpenSettingsTest};
  EXPECT_EQ(
      ChooseHints(hints, kDaten),
      std::vector<std::string>{"tomedesk: ein anderer tomedesk-Lauf arbeitet gerade in /daten (er h\u00E4lt "
                               "die Sperre des Ordners); warten Sie, bis er endet, und starten Sie dann "
                               "erneut. [fehler]"});
  // The same code at another operation. An export listed first as "00001.txt" gets that very name
  // for its upload file, since counter 1 gives "00001", and the old upload file is deleted while
  // the export is still open from its presence test.
  hints.Failure = RunFailure{kFailAlreadyOpen, kOpDelete, kSiteDeleteOldUpload};
  hints.SettingsRead = true;
  hints.ListName = "liste.txt";
  hints.Scene.ListLines = 1;
  hints.Scene.ExportName = "00001.txt";
  hints.Scene.UploadName = "00001.txt";
  std::vector<std::string> chosen = ChooseHints(hints, kDaten);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].find("Sperre"), std::string::npos) << chosen[0];
  EXPECT_NE(chosen[0].find("Fehler 55 beim L\u00F6schen"), std::string::npos) << chosen[0];
}

// A failure before the settings were read gets its own hint; only a
// "Stop!" at the settings leaves an empty file behind.
TEST(ChooseHintsTest, NoSettingsHintAfterAFailureBeforeTheSettings) {
  RunNotes hints;
  hints.Failure = RunFailure{kFailAccess, kOpOpenRandom, kSiteOpenSettingsTest};
  HintSurroundings around = kDaten;
  around.Settings.Nature = NameNature::kFolder;
  // Comparing the whole vector also shows that the failure's hint is the only one.
  EXPECT_EQ(ChooseHints(hints, around),
            std::vector<std::string>{"tomedesk: tomedesk.inp: Fehler 75 beim \u00D6ffnen: tomedesk.inp ist ein "
                                     "Ordner, keine Datei; benennen Sie den Ordner um und legen Sie tomedesk.inp "
                                     "als Datei an. [fehler]"});
}

// A settings file of many slips gets ten hints and a count of the rest.
TEST(ChooseHintsTest, NamesTenLinesOfAKindAndCountsTheRest) {
  RunNotes hints;
  hints.SettingsRead = true;
  for (int line = 1; line <= 13; ++line) NoteLine(hints.UnknownKeys, line, "farbe=rot", "farbe");
  std::vector<std::string> chosen = ChooseHints(hints, kDaten);
  ASSERT_EQ(chosen.size(), 11u);
  EXPECT_EQ(chosen[9].rfind("tomedesk: tomedesk.inp Zeile 10: ", 0), 0u);
  EXPECT_EQ(chosen[10],
            "tomedesk: tomedesk.inp hat 3 weitere Zeilen mit unbekanntem Schl\u00FCssel. [unbekannter-schluessel]");
}

TEST(ChooseHintsTest, CommandsQuoteNamesTheShellWouldSplit) {
  RunNotes hints;
  hints.SettingsRead = true;
  const HintStyle linux_style{SystemKind::kLinux};  // a Windows cure names no command
  NoteExportStart(hints, "Lager Herbst\\bestand's.txt", 27, 1);
  // Row 2 of three ends with CR CR LF.
  hints.Export.LineEnds.CarriageReturns = 4;
  hints.Export.LineEnds.LineFeeds = 3;
  NoteRowOnce(hints.Export.LineEnds.DoubleCarriageReturns, 2);
  WaitForExportHints(hints, "Lager Herbst/bestand's.txt", linux_style);
  ChooseWaitingExportHints(hints, linux_style);
  ASSERT_EQ(ChooseHints(hints, kDaten, linux_style).size(), 1u);
  EXPECT_NE(ChooseHints(hints, kDaten, linux_style)[0].find("unix2dos -F 'Lager Herbst/bestand'\\''s.txt' [zeilenenden]"),
            std::string::npos);
}

}  // namespace
