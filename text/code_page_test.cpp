/*
 * Checks the judging of code pages and the conversions built on it against short byte strings with
 * known answers. The judging tests feed each text through CodingInPieces, which cuts it into
 * pieces of a chosen size, so that sequences carried from one piece to the next are tested along
 * with the counts. The conversion tests build their FileCoding by hand and so do not depend on the
 * judgment.
 */
#include "text/code_page.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

// Counts a text in pieces of every size, so that sequences are split at every place.
FileCoding CodingInPieces(std::string_view text, std::size_t piece, bool marked = false) {
  // piece must be at least 1, or the loop would never advance. One count runs through all pieces,
  // since it holds the carry.
  CodePageCount count;
  for (std::size_t at = 0; at < text.size(); at += piece) CountCodePageBytes(count, text.substr(at, piece));
  return JudgeCodePage(count, marked);
}

TEST(CodePageTest, JudgesTheFilesPage) {
  struct Case {
    std::string_view Text;
    CodePage Page;
    CodePage Stray;
    bool Plain;
  };
  // The two long cases stand on either side of the bound: 18 valid of 20 bytes is exactly nine
  // tenths, 18 of 21 falls short. In the ß« case two of five bytes are valid, and the three others
  // are Windows-1252 umlauts.
  const Case cases[] = {
      {"Gruss"sv, CodePage::kUtf8, CodePage::kWindows1252, true},
      {"Gr\xC3\xBC\xC3\x9F"sv, CodePage::kUtf8, CodePage::kWindows1252, false},
      {"Gr\xFC\xDF"sv, CodePage::kWindows1252, CodePage::kWindows1252, false},
      {"Gr\x81\xE1"sv, CodePage::kCp850, CodePage::kCp850, false},
      // ß followed by « is a valid pair, but alone among 1252 umlauts it is not enough.
      {"\xDF\xAB \xE4 \xF6 \xFC"sv, CodePage::kWindows1252, CodePage::kWindows1252, false},
      // Nine tenths in UTF-8: 18 bytes of nine ä, two stray bytes.
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xE4\x84"sv, CodePage::kUtf8,
       CodePage::kWindows1252, false},
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\x84\x84\x84"sv,
       CodePage::kCp850, CodePage::kCp850, false},
      // A sequence cut by the end is stray.
      {"ab\xE2\x82"sv, CodePage::kWindows1252, CodePage::kWindows1252, false},
      // Equal counts go to Windows-1252.
      {"\x84\xE4"sv, CodePage::kWindows1252, CodePage::kWindows1252, false},
  };
  for (const Case& c : cases) {
    // One byte more than the text gives a single whole piece; sizes 1 to 3 cut sequences at
    // different places, and the answer must not change.
    for (std::size_t piece : {c.Text.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
      FileCoding coding = CodingInPieces(c.Text, piece);
      EXPECT_EQ(coding.Page, c.Page) << c.Text << " in pieces of " << piece;
      EXPECT_EQ(coding.Stray, c.Stray) << c.Text << " in pieces of " << piece;
      EXPECT_EQ(coding.Plain, c.Plain) << c.Text;
    }
  }
}

TEST(CodePageTest, MarkedFilesAreUtf8) {
  // Without the mark these same bytes are judged Windows-1252, as the cases above show.
  FileCoding coding = CodingInPieces("Gr\xFC\xDF", 4, true);
  EXPECT_EQ(coding.Page, CodePage::kUtf8);
  EXPECT_FALSE(coding.Plain);
  // The mark alone makes a file not plain, even when every byte is ASCII.
  EXPECT_FALSE(CodingInPieces("abc", 4, true).Plain);
}

// Whether any byte stands outside UTF-8, which only then the rows of a
// UTF-8 export are looked at for.
TEST(CodePageTest, TellsBytesOutsideUtf8) {
  EXPECT_FALSE(CodingInPieces("Gr\xC3\xBC\xC3\x9F", 2).StrayBytes);
  EXPECT_FALSE(CodingInPieces("Gruss", 2).StrayBytes);
  // E4 84 looks like the start of a three-byte sequence, so it is carried to the end and becomes
  // stray only in JudgeCodePage. It adds one umlaut to each page.
  FileCoding mostly = CodingInPieces("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xE4\x84", 3);
  EXPECT_EQ(mostly.Page, CodePage::kUtf8);
  EXPECT_TRUE(mostly.StrayBytes);
  EXPECT_TRUE(CodingInPieces("ab\xE2\x82", 1).StrayBytes);
  // And whether any byte is markup, which the pages would escape.
  EXPECT_FALSE(CodingInPieces("Gr\xC3\xBC\xC3\x9F; 12,50 %", 3).Markup);
  // The last literal is split before "ben" because b and e are hexadecimal digits and would be
  // read as part of the \xBC escape.
  for (std::string_view text : {"a<b"sv, "a>"sv, "\"a\""sv, "Kraut & R\xC3\xBC" "ben"sv}) {
    EXPECT_TRUE(CodingInPieces(text, 1).Markup) << text;
  }
}

TEST(CodePageTest, CharactersOfBytes) {
  EXPECT_EQ(CharacterOfByte(CodePage::kWindows1252, 0xE4), U'ä');
  EXPECT_EQ(CharacterOfByte(CodePage::kWindows1252, 0x80), U'€');
  EXPECT_EQ(CharacterOfByte(CodePage::kWindows1252, 0x96), U'–');
  EXPECT_EQ(CharacterOfByte(CodePage::kWindows1252, 0x81), kReplacementCharacter);
  EXPECT_EQ(CharacterOfByte(CodePage::kCp850, 0x84), U'ä');
  EXPECT_EQ(CharacterOfByte(CodePage::kCp850, 0xE1), U'ß');
  EXPECT_EQ(CharacterOfByte(CodePage::kCp850, 0x9A), U'Ü');
  // A byte below 128 is its own character and is not looked up in a table.
  EXPECT_EQ(CharacterOfByte(CodePage::kCp850, 'a'), U'a');
}

TEST(CodePageTest, RecodesCharacterByCharacter) {
  // Only Page, Stray and Plain are given; the other members keep their defaults, and Recode reads
  // just Page and Stray.
  const FileCoding utf8{CodePage::kUtf8, CodePage::kWindows1252, false};
  const FileCoding cp1252{CodePage::kWindows1252, CodePage::kWindows1252, false};
  const FileCoding cp850{CodePage::kCp850, CodePage::kCp850, false};
  struct Case {
    std::string_view Text;
    FileCoding From;
    CodePage To;
    std::string_view Result;
    std::int64_t Lacking;
  };
  const Case cases[] = {
      {"Gr\xFC\xDF"sv, cp1252, CodePage::kUtf8, "Gr\xC3\xBC\xC3\x9F"sv, 0},
      {"Gr\xC3\xBC\xC3\x9F"sv, utf8, CodePage::kWindows1252, "Gr\xFC\xDF"sv, 0},
      {"Gr\xC3\xBC\xC3\x9F"sv, utf8, CodePage::kCp850, "Gr\x81\xE1"sv, 0},
      {"Gr\x81\xE1"sv, cp850, CodePage::kWindows1252, "Gr\xFC\xDF"sv, 0},
      {"\xE2\x82\xAC 5"sv, utf8, CodePage::kCp850, "? 5"sv, 1},
      {"\xE2\x82\xAC 5"sv, utf8, CodePage::kWindows1252, "\x80 5"sv, 0},
      {"a\x81z"sv, cp1252, CodePage::kUtf8, "a?z"sv, 1},       // no character
      {"\xC3\xA4\xE4"sv, utf8, CodePage::kUtf8, "\xC3\xA4\xC3\xA4"sv, 0},  // a stray byte reads in 1252
      {"plain"sv, cp850, CodePage::kUtf8, "plain"sv, 0},
  };
  for (const Case& c : cases) {
    // Set to 0 for each case because Recode only adds to it.
    std::int64_t lacking = 0;
    EXPECT_EQ(Recode(c.Text, c.From, c.To, &lacking), c.Result) << c.Text;
    EXPECT_EQ(lacking, c.Lacking) << c.Text;
  }
}

TEST(CodePageTest, ShowsAnyTextAsUtf8) {
  const FileCoding cp1252{CodePage::kWindows1252, CodePage::kWindows1252, false};
  EXPECT_EQ(AsUtf8("Fr\xFChjahr.txt", cp1252), "Fr\xC3\xBChjahr.txt");
  // The same byte that Recode writes as '?' shows here as U+FFFD, EF BF BD.
  EXPECT_EQ(AsUtf8("a\x81", cp1252), "a\xEF\xBF\xBD");
  // A default FileCoding reads as UTF-8. The four bytes give 0x1F000 + 0x4C0 + 0x1A = 0x1F4DA,
  // which covers the longest sequence length.
  EXPECT_EQ(NextCharacter("\xF0\x9F\x93\x9A", FileCoding{}).Code, U'\U0001F4DA');
  EXPECT_EQ(NextCharacter("\xF0\x9F\x93\x9A", FileCoding{}).Length, 4u);
}

}  // namespace
