/*
 * Checks the hint table and its renderer against each other. Some tests walk the whole table,
 * rendering each entry with the values from EveryPlace or checking its kind. Others compare
 * finished German sentences with the expected wording, so rewording an entry they use means
 * changing them too. The count of unfilled places is shared by the whole process and is read here
 * only as a difference.
 */
#include "driver/hint_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "driver/hint_text.h"

namespace {

// Every place of every sentence, with a value of its form; a sentence
// rendered with all of them leaves no place unfilled.
HintValues EveryPlace() {
  // RenderText looks values up by place and ignores those a sentence does not use, so one list
  // serves all entries. A new place in the table needs a value here, or its braces remain in the
  // rendered text.
  HintValues values;
  for (std::string_view place : {"datei", "liste", "name", "ziel", "ordner", "neuname", "beispiel", "gemeint"}) {
    values.push_back(Name(place, "x.txt"));
  }
  for (std::string_view place : {"befehl", "neu"}) values.push_back(Command(place, "x.txt"));
  for (std::string_view place : {"zeile", "weitere", "anzahl", "zeilenzahl", "bytes", "spalte", "nummer", "kopf"}) {
    // The count 2 takes the second of two branches and the last of three; wordings for 0 and 1 are
    // compared in SelectsChooseByCountAndByTense for two entries.
    values.push_back(Number(place, 2));
  }
  for (std::string_view place : {"zeilen", "nummern", "buecher", "preise", "namen", "wo", "vorgang", "bedeutung",
                                 "was", "zeichen", "wohl", "spalten", "umstellen", "arten", "bekannt", "strich"}) {
    values.push_back(Piece(place, "P"));
  }
  for (std::string_view place : {"feld", "schluessel", "trenner", "zahl", "traeger", "zeichensatz", "zustand"}) {
    values.push_back(Quoted(place, "q"));
  }
  for (std::string_view place : {"nr", "spaltenname", "mantisse", "exponent"}) values.push_back(Shown(place, "s"));
  // The length 3 equals the size of a=b, so ShownLine adds no remark about a cut line.
  values.push_back(QuotedLine("zeilentext", "a=b", 3));
  for (std::string_view place : {"punkte", "hochzahl"}) values.push_back(Number(place, 2));
  values.push_back(Piece("hochzeilen", "P"));
  for (std::string_view place : {"text", "richtig", "bindestrich"}) values.push_back(Quoted(place, "q"));
  for (std::string_view place : {"gewicht", "rest", "gramm", "breite", "hoehe", "tiefe"}) {
    values.push_back(Shown(place, "s"));
  }
  for (std::string_view place : {"kleinste", "groesste"}) values.push_back(Grouped(place, -32768));
  values.push_back(Factor("faktor", 1.2f));
  return values;
}

TEST(HintTableTest, EverySentenceRendersWholeInEveryForm) {
  HintValues values = EveryPlace();
  for (const HintEntry& entry : AllHintEntries()) {
    for (SystemKind system : {SystemKind::kLinux, SystemKind::kWindows}) {
      for (bool checking : {false, true}) {
        std::string text = RenderText(entry.Id, values, HintStyle{system, checking});
        // A place without a value is copied with its braces, so a brace in the text betrays it.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        EXPECT_EQ(text.find('}'), std::string::npos) << text;
        EXPECT_FALSE(text.empty());
      }
    }
  }
}

// A place whose value the chooser did not give stands as it is, and is
// counted for the tests of the choosers.
TEST(HintTableTest, APlaceWithoutItsValueIsCounted) {
  // The counter is never reset and other tests may have raised it, so only the difference counts.
  // The first rendering adds one; the second, with its value given, adds none.
  std::int64_t before = UnfilledPlaceCount();
  std::string text = RenderText(HintId::kMoreUnknownKeys, {}, HintStyle{});
  EXPECT_NE(text.find("{anzahl}"), std::string::npos) << text;
  EXPECT_EQ(UnfilledPlaceCount(), before + 1);
  RenderText(HintId::kMoreUnknownKeys, {Number("anzahl", 2)}, HintStyle{});
  EXPECT_EQ(UnfilledPlaceCount(), before + 1);
}

// A Windows seller can type no command: no Windows sentence names one,
// nor the manual page.
TEST(HintTableTest, NoWindowsCureNamesACommand) {
  for (const HintEntry& entry : AllHintEntries()) {
    std::string text = RenderText(entry.Id, EveryPlace(), HintStyle{SystemKind::kWindows, false});
    // The blank in "man " keeps words such as jemand from matching, but the German pronoun man
    // before a blank would match too, so Windows sentences have to do without it.
    for (std::string_view command : {"unix2dos", "dos2unix", "mac2unix", "iconv", "printf", "chmod", "man ", "ls -l",
                                     "ulimit"}) {
      EXPECT_EQ(text.find(command), std::string::npos) << text;
    }
  }
}

TEST(HintTableTest, EveryHintHasAKindOfLowerCaseWords) {
  std::set<std::string_view> kinds;
  for (const HintEntry& entry : AllHintEntries()) {
    if (entry.Kind.empty()) continue;
    kinds.insert(entry.Kind);
    for (char c : entry.Kind) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << entry.Kind;
  }
  EXPECT_GT(kinds.size(), 15u);
  // Silenced exempts exactly this kind, so the table must carry it in the same spelling. The set
  // holds it once however many entries share it.
  EXPECT_EQ(kinds.count(kFailureKind), 1u);
}

// The numbers of the program's rules, written as a German sentence writes them.
TEST(HintTextTest, RuleNumbersInGermanForm) {
  // 4095 gets a dot and 999 none. INT64_MIN has no positive counterpart in 64 signed bits, so it
  // exercises the unsigned negation in Grouped.
  const std::pair<std::int64_t, const char*> wholes[] = {
      {0, "0"}, {999, "999"}, {4095, "4.095"}, {-32768, "\u221232.768"}, {2147483647, "2.147.483.647"},
      {INT64_MIN, "\u22129.223.372.036.854.775.808"},
  };
  for (const auto& [number, text] : wholes) EXPECT_EQ(Grouped("x", number).Text, text) << number;
  // The float overload of to_chars writes the shortest digits that read back as the same float; by
  // way of double, 1.2f would give 1,2000000476837158.
  EXPECT_EQ(Factor("x", 1.2f).Text, "1,2");
  EXPECT_EQ(Factor("x", 2.0f).Text, "2");
}

// The renderer's selects: a count of one, of none, and the tense of a check.
TEST(HintTextTest, SelectsChooseByCountAndByTense) {
  HintStyle run{SystemKind::kLinux, false}, check{SystemKind::kLinux, true};
  EXPECT_EQ(RenderHint(HintId::kNoUserId, {Number("anzahl", 1)}, run),
            "tomedesk: tomedesk.inp setzt kein user=: in booklink.lin steht darum beim gelisteten Buch \u201EKeine "
            "User-ID in tomedesk.inp angegeben (User=)\u201C statt des Bestell-Links, und die Bestell-Links in "
            "bookindx.htm sind ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID beim Marktplatz in tomedesk.inp "
            "eintragen. [keine-user-id]");
  EXPECT_EQ(RenderHint(HintId::kNoUserId, {Number("anzahl", 3)}, check),
            "tomedesk: tomedesk.inp setzt kein user=: in booklink.lin st\u00FCnde darum bei jedem der 3 gelisteten "
            "B\u00FCcher \u201EKeine User-ID in tomedesk.inp angegeben (User=)\u201C statt des Bestell-Links, und die "
            "Bestell-Links in bookindx.htm w\u00E4ren ohne User-ID. Abhilfe: user= mit Ihrer Benutzer-ID beim "
            "Marktplatz in tomedesk.inp eintragen. [keine-user-id]");
  HintValues lines = {Name("datei", "liste.txt"), Command("befehl", "liste.txt"), Number("zeile", 4)};
  // weitere stays last in the list so that lines.back() can replace it. 0 and 5 must read
  // differently, which needs a select of three branches: one of two sends both to its second.
  lines.push_back(Number("weitere", 0));
  EXPECT_NE(RenderText(HintId::kLineFeedLines, lines, run).find("in Zeile 4 LF-Zeilenenden"), std::string::npos);
  lines.back() = Number("weitere", 1);
  EXPECT_NE(RenderText(HintId::kLineFeedLines, lines, run).find("in Zeile 4 und 1 weiteren LF"), std::string::npos);
  lines.back() = Number("weitere", 5);
  EXPECT_NE(RenderText(HintId::kLineFeedLines, lines, run).find("in Zeile 4 und 5 weiteren LF"), std::string::npos);
}

// A file whose name cannot be typed gets the sentence without the command;
// a name the shell would split is quoted.
TEST(HintTextTest, CommandsQuoteTheNameOrGiveWayToWords) {
  HintStyle run{SystemKind::kLinux};  // a Windows cure names no command
  EXPECT_EQ(RenderText(HintId::kUnendedRow, {Name("datei", "a b.txt"), Command("befehl", "a b.txt"), Number("zeile", 3)}, run),
            "a b.txt Zeile 3: die letzte Zeile endet ohne CR LF und wird darum weder gelistet noch in die "
            "Ausgabedatei geschrieben. Abhilfe: printf '\\r\\n' >> 'a b.txt'");
  // The escape byte has two effects: the name is shown with \x1B, and CommandName returns an empty
  // string, so tippbar is 0 and the cure is told in words.
  EXPECT_EQ(RenderText(HintId::kUnendedRow, {Name("datei", "a\x1b.txt"), Command("befehl", "a\x1b.txt"), Number("zeile", 3)}, run),
            "a\\x1B.txt Zeile 3: die letzte Zeile endet ohne CR LF und wird darum weder gelistet noch in die "
            "Ausgabedatei geschrieben. Abhilfe: am Ende der Datei CR LF anf\u00FCgen.");
}

TEST(HintTextTest, LongNamesAndLinesAreCutWithTheirLength) {
  HintStyle run{SystemKind::kLinux};
  std::string name(5000, 'n');
  std::string shown = RenderText(HintId::kWhereFile, {Name("datei", name)}, run);
  EXPECT_EQ(shown, std::string(60, 'n') + "\u2026 (ein Name von 5000 Bytes)");
  // Four characters are far below the limit, so no ellipsis appears; the given 7000 bytes alone
  // bring the remark about the length.
  EXPECT_EQ(RenderText(HintId::kWhereFile, {Name("datei", "kurz", 7000)}, run), "kurz (ein Name von 7000 Bytes)");
  std::string line = RenderText(HintId::kUnknownKey,
                                {Number("zeile", 1), QuotedLine("zeilentext", std::string(300, 'z'), 300),
                                 Quoted("schluessel", "zz"), Quoted("gemeint", "user=")},
                                run);
  EXPECT_NE(line.find("\u2026\u201C (eine Zeile von 300 Bytes) wird"), std::string::npos) << line;
}

}  // namespace
