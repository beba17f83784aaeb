/*
 * Checks the cell texts by themselves and then the written link list. The cell tests set a few row
 * slots and compare the built text exactly, leading blanks included. The file tests begin with the
 * sample book, write the header, the record or both, close the channels and compare the lines with
 * their line ends. Failure tests also look at what was already in the file when the run stopped.
 */
#include "pages/link_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pages/test_support.h"
#include "tests/expected_pages.h"
#include "platform/files.h"
#include "tests/failure_of.h"
#include "text/failure.h"

namespace {

using expected_pages::kLinkListTitle;
using test_support::ConditionText;
using test_support::Lines;
using test_support::OrderLine;
using test_support::PageFiles;
using test_support::PublicationText;
using test_support::ValuesText;

// The address of the sample book as it stands in a plain line, with bare "&" signs.
const std::string kOrderAddress =
    "http://www.folioplatz.example/index.php3?target=kontakt&buchID=873402&partner=48213"
    "&showAlluID=20815&pid=60934";

struct PublicationCase {
  const char* Publisher;
  const char* Place;
  const char* Year;
  const char* Binding;
  // Compared character for character, so the leading blank of " Bremen" is part of the rule and
  // not a slip.
  const char* Expected;
};

// The year takes no comma before it, but a binding after it does, because " (1987)" holds a
// non-blank. A year of one blank is not empty and still gets its parentheses.
TEST(PublicationTextTest, JoinsThePartsThatAreThere) {
  const PublicationCase cases[] = {
      {"Hanse-Verlag", "Bremen", "1987", "Leinen", "Hanse-Verlag, Bremen (1987), Leinen"},
      {"Hanse-Verlag", "", "", "", "Hanse-Verlag"},
      {"", "Bremen", "", "", " Bremen"},
      {"", "", "1987", "", " (1987)"},
      {"Hanse-Verlag", "", "1987", "", "Hanse-Verlag (1987)"},
      {"", "", "1987", "Leinen", " (1987), Leinen"},
      {"", "Bremen", "", "Leinen", " Bremen, Leinen"},
      {"", "", "", "", ""},
      {"   ", "", "", "", "   "},
      // A blank publisher takes no comma after it.
      {"   ", "Bremen", "", "", "    Bremen"},
      {"", "", " ", "", " ( )"},
  };
  for (const PublicationCase& c : cases) {
    // A new state for each case, so no slot keeps a value from the case before.
    RunState state;
    state.Row.Publisher = c.Publisher;
    state.Row.Place = c.Place;
    state.Row.Year = c.Year;
    state.Row.Binding = c.Binding;
    EXPECT_EQ(PublicationText(state), c.Expected)
        << c.Publisher << "|" << c.Place << "|" << c.Year << "|" << c.Binding;
  }
}

struct ValuesCase {
  const char* Pages;
  // Goes into the slot UploadWeightText, as a text: the cell shows it as given and adds only " g".
  const char* Weight;
  const char* Format;
  const char* Expected;
};

// The first part present decides the leading blank: pages start the cell without one, while a
// weight or a format in front keeps the blank of the joining rule.
TEST(ValuesTextTest, JoinsPagesWeightAndFormat) {
  const ValuesCase cases[] = {
      {"312", "1020", "240x170x30 mm (BxHxT)",
       "Seiten: 312, Gewicht: 1020 g, 240x170x30 mm (BxHxT)"},
      {"", "1020", "", " Gewicht: 1020 g"},
      {"312", "", "", "Seiten: 312"},
      {"312", "", "240x170x30 mm (BxHxT)", "Seiten: 312, 240x170x30 mm (BxHxT)"},
      {"", "", "A5", " A5"},
      {"", "1020", "A5", " Gewicht: 1020 g, A5"},
      {"", "", "", ""},
      // "Seiten: " is not blank even with blank pages.
      {" ", "", "A5", "Seiten:  , A5"},
  };
  for (const ValuesCase& c : cases) {
    RunState state;
    state.Row.Pages = c.Pages;
    state.Row.UploadWeightText = c.Weight;
    state.Row.Format = c.Format;
    EXPECT_EQ(ValuesText(state), c.Expected) << c.Pages << "|" << c.Weight << "|" << c.Format;
  }
}

struct ConditionCase {
  const char* Condition;
  const char* Prefix;
  const char* ShortInfo;
  const char* Expected;
};

// Halves go to the even neighbour: 0.5 gives 0, 2.5 gives 2 and 3.5 gives 4. An empty text, "gut"
// and -0.5 all end at 0, whose name is empty, so only the prefix and the short info are left. The
// blank before the short info comes even when nothing stands before it.
TEST(ConditionTextTest, PrefixNameAndShortInfo) {
  const ConditionCase cases[] = {
      {"2", "Gebraucht. ", "Schutzumschlag berieben",
       "Gebraucht. Guter Zustand Schutzumschlag berieben"},
      {"", "Gebraucht. ", "", "Gebraucht. "},
      {"", "", "", ""},
      {"4", "", "", "Abgenutzt"},
      {"1", "", "", "Fast wie neu"},
      {"3", "", "", "Zufriedenstellend"},
      {"0", "", "", ""},
      {"2.5", "", "", "Guter Zustand"},
      {"3.5", "", "", "Abgenutzt"},
      {"0.5", "", "", ""},
      {"4.4", "", "", "Abgenutzt"},
      {"-0.5", "", "", ""},
      {"gut", "", "", ""},
      {"", "", "Schutzumschlag berieben", " Schutzumschlag berieben"},
  };
  for (const ConditionCase& c : cases) {
    RunState state;
    state.Row.Condition = c.Condition;
    state.Settings.ConditionPrefix = c.Prefix;
    state.Row.ShortInfo = c.ShortInfo;
    EXPECT_EQ(ConditionText(state), c.Expected) << c.Condition;
  }
}

TEST(ConditionTextTest, NumberWithoutANameIsAnIndexFailure) {
  // Both range checks get their cases. 4.5001 and -0.6 pass the first and fail after rounding to 5
  // and -1. The others stop at the first, among them 1e19, which no 64-bit integer can hold.
  for (const char* condition : {"5", "-1", "4.5001", "-0.6", "1e9", "1e19", "-1e300"}) {
    RunState state;
    state.Row.Condition = condition;
    std::optional<RunFailure> failure = FailureOf([&] { ConditionText(state); });
    // An assertion that ends the test, because the lines below read the failure.
    ASSERT_TRUE(failure.has_value()) << condition << " gave a text";
    EXPECT_EQ(failure->Number, kFailIndex) << condition;
    EXPECT_EQ(failure->FailedOperation, kOpTableIndex) << condition;
  }
}

// Four states in turn: both IDs there, the book ID missing, both missing, the user ID missing.
// With both missing the user ID is the one named.
TEST(OrderLineTest, MissingUserIdIsNamedBeforeAMissingBookId) {
  RunState state;
  test_support::SetSampleBook(state);
  EXPECT_EQ(OrderLine(state), kOrderAddress);
  state.Row.BookId.clear();
  EXPECT_EQ(OrderLine(state), "Keine Buch-ID in der Excel-Tabelle angegeben (ID)");
  state.Settings.UserId.clear();
  EXPECT_EQ(OrderLine(state), "Keine User-ID in tomedesk.inp angegeben (User=)");
  state.Row.BookId = "873402";
  EXPECT_EQ(OrderLine(state), "Keine User-ID in tomedesk.inp angegeben (User=)");
}

// The record writer builds every cell into one buffer: each cell replaces
// what the one before it left there.
TEST(CellBufferTest, EachCellReplacesWhatTheBufferHeld) {
  RunState state;
  test_support::SetSampleBook(state);
  // The buffer starts with foreign text, so a builder that only appended would fail at the first
  // comparison.
  std::string buffer = "left over from the cell before";
  BuildPublicationText(state.Row, buffer);
  EXPECT_EQ(buffer, "Hanse-Verlag, Bremen (1987), Leinen");
  BuildConditionText(state.Row, state.Settings.ConditionPrefix, buffer);
  EXPECT_EQ(buffer, "Gebraucht. Guter Zustand Schutzumschlag berieben");
  BuildValuesText(state.Row, buffer);
  EXPECT_EQ(buffer, "Seiten: 312, Gewicht: 1020 g, 240x170x30 mm (BxHxT)");
  // The returned text is compared first and the buffer after it, which shows that the address was
  // built in the buffer.
  EXPECT_EQ(OrderLineText(state.Settings, state.Row, buffer), kOrderAddress);
  EXPECT_EQ(buffer, kOrderAddress);
  // With no pages the weight is the first part. It must meet an emptied buffer, or the address
  // built just before would still stand in front of it.
  state.Row.Pages.clear();
  state.Row.Format.clear();
  BuildValuesText(state.Row, buffer);
  EXPECT_EQ(buffer, " Gewicht: 1020 g");
  state.Row.BookId.clear();
  EXPECT_EQ(OrderLineText(state.Settings, state.Row, buffer), "Keine Buch-ID in der Excel-Tabelle angegeben (ID)");
}

class LinkListFileTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::SetSampleBook(state_); }

  // Takes new page files on each call, so the text returned holds only what this call wrote and
  // line positions can be counted from its start. The channels are closed before the text is
  // taken.
  std::string Write(bool header, bool record) {
    PageFiles files(state_);
    if (header) WriteLinkListHeader(state_);
    if (record) WriteLinkListRecord(state_);
    files.Close(state_);
    return files.LinkList();
  }

  RunState state_;
};

// All 14 header lines and all 11 record lines. Author and title stand here in full, unlike on the
// index page, where both are cut.
TEST_F(LinkListFileTest, SampleBookWithThumbnails) {
  EXPECT_EQ(Write(true, true),
            Lines({kLinkListTitle, "", "Definition.", "Thumb {50}", "=http", "Autor", "Titel",
                   "Publikation", "Zustand", "Werte", "Best.-Nr.", "=http", "Preis {40}", "",
                   "<img src=\"http://bilder.example/klein/4711.jpg\" alt=\"Muster, Anna: Alte "
                   "Landkarten Mitteleuropas - Eine Einfuehrung in die Kartografie\">",
                   "http://bilder.example/gross/4711.jpg", "<font size=-1>Muster, Anna</font>",
                   "<font size=-1>Alte Landkarten Mitteleuropas - Eine Einfuehrung in die "
                   "Kartografie</font>",
                   "<font size=-1>Hanse-Verlag, Bremen (1987), Leinen</font>",
                   "<font size=-2>Gebraucht. Guter Zustand Schutzumschlag berieben</font>",
                   "<font size=-2>Seiten: 312, Gewicht: 1020 g, 240x170x30 mm (BxHxT)</font>",
                   "4711", kOrderAddress, "12.50", ""}));
}

TEST_F(LinkListFileTest, WithoutSmallPicturesNoThumbnailColumns) {
  // Both settings go: the first removes the two thumbnail columns, the second would otherwise keep
  // the condition cell from being blank.
  state_.Settings.SmallPictureBase.clear();
  state_.Settings.ConditionPrefix.clear();
  // A row with nothing but an order number, a title and a book ID.
  RowSlots sample = state_.Row;
  // Resets every slot, which is why the sample row was copied first.
  state_.Row = RowSlots{};
  state_.Row.OrderNumber = sample.OrderNumber;
  state_.Row.Title = sample.Title;
  state_.Row.BookId = sample.BookId;
  // Cells built from several parts turn into "&nbsp;" when nothing is in them, but an empty author
  // keeps its font element and an empty price gives an empty line. The last empty line is the one
  // that ends the record.
  EXPECT_EQ(Write(true, true),
            Lines({kLinkListTitle, "", "Definition.", "Autor", "Titel", "Publikation",
                   "Zustand", "Werte", "Best.-Nr.", "=http", "Preis {40}", "",
                   "<font size=-1></font>",
                   "<font size=-1>Alte Landkarten Mitteleuropas - Eine Einfuehrung in die "
                   "Kartografie</font>",
                   "&nbsp;", "&nbsp;", "&nbsp;", "4711", kOrderAddress, "", ""}));
}

// The header already ends with its own empty line, so it stands complete without a record.
TEST_F(LinkListFileTest, HeaderAloneWhenNoBookIsListed) {
  std::string file = Write(true, false);
  EXPECT_EQ(file, Lines({kLinkListTitle, "", "Definition.", "Thumb {50}", "=http", "Autor",
                         "Titel", "Publikation", "Zustand", "Werte", "Best.-Nr.", "=http",
                         "Preis {40}", ""}));
}

TEST_F(LinkListFileTest, LargePictureLineWithoutLargeBase) {
  state_.Settings.LargePictureBase.clear();
  std::string file = Write(false, true);
  // Skips the picture line up to its CR LF and takes the 10 characters after it: 8 of "4711.jpg"
  // and 2 of the line end. The line stays even with no base address, since its column does.
  EXPECT_EQ(file.substr(file.find("\r\n") + 2, 10), "4711.jpg\r\n");
}

// Lines 1 and 3 to 7 are HTML: each text of the row and of the settings in
// them is HTML text in its own file's code page (here a Windows-1252 export
// and a UTF-8 tomedesk.inp). Lines 2, 8, 9 and 10 stand as they are.
TEST_F(LinkListFileTest, HtmlLinesTakeTheirTextsAsHtmlText) {
  // With different codings for the two files, the condition cell shows that each part is read by
  // its own: the prefix has its letter in two bytes, the row has its letters in one.
  state_.Forms.Settings.Coding = {CodePage::kUtf8, CodePage::kWindows1252, false};
  state_.List.ExportCoding = {CodePage::kWindows1252, CodePage::kWindows1252, false};
  state_.Settings.SmallPictureBase = "http://bilder.example/klein/?a=1&b=2/";
  state_.Settings.LargePictureBase = "http://bilder.example/gross/?a=1&b=2/";
  state_.Settings.UserId = "20&815";
  state_.Settings.ConditionPrefix = "Gepr\xC3\xBC" "ft & gut. ";
  state_.Row.OrderNumber = "47<11";
  state_.Row.Author = "Jacob & Wilhelm";
  // The quotes matter most in the picture line, where a bare one would end the alt attribute. The
  // literal is split after \xFC because the "b" would count as a hex digit.
  state_.Row.Title = "\"Kraut & R\xFC" "ben\" <b>neu</b> &uuml;ber";
  state_.Row.Publisher = "Verlag \"Am Markt\"";
  state_.Row.Place = "M\xFC" "nchen";
  state_.Row.ShortInfo = "<i>ohne</i> Umschlag";
  state_.Row.Format = "A5 & gr\xF6\xDF" "er";
  state_.Row.BookId = "8734&02";
  state_.Row.Price = "12.50<";
  // The same slots appear in both forms: the order number is "47&lt;11" in the picture address and
  // "47<11" in the plain lines. The joined publication cell is escaped as a whole and reads as its
  // single parts would.
  EXPECT_EQ(Write(false, true),
            Lines({"<img src=\"http://bilder.example/klein/?a=1&amp;b=2/47&lt;11.jpg\" alt=\"Jacob &amp; "
                   "Wilhelm: &quot;Kraut &amp; R&#252;ben&quot; &lt;b&gt;neu&lt;/b&gt; &uuml;ber\">",
                   "http://bilder.example/gross/?a=1&b=2/47<11.jpg",
                   "<font size=-1>Jacob &amp; Wilhelm</font>",
                   "<font size=-1>&quot;Kraut &amp; R&#252;ben&quot; &lt;b&gt;neu&lt;/b&gt; &uuml;ber</font>",
                   "<font size=-1>Verlag &quot;Am Markt&quot;, M&#252;nchen (1987), Leinen</font>",
                   "<font size=-2>Gepr&#252;ft &amp; gut. Guter Zustand &lt;i&gt;ohne&lt;/i&gt; Umschlag</font>",
                   "<font size=-2>Seiten: 312, Gewicht: 1020 g, A5 &amp; gr&#246;&#223;er</font>", "47<11",
                   "http://www.folioplatz.example/index.php3?target=kontakt&buchID=8734&02&partner=48213"
                   "&showAlluID=20&815&pid=60934",
                   "12.50<", ""}));
}

// Which bytes keep their UTF-8: those of a UTF-8 file in the pages of a
// UTF-8 export, and no others.
TEST_F(LinkListFileTest, UtfEightStaysOnlyInTheLinesOfAUtfEightExport) {
  // In code page 850 the letter ü is byte 81 and Ç is byte 80, so the same letters need other
  // bytes than in Windows-1252 and still give &#252; and &#199;.
  constexpr FileCoding kUtf8{CodePage::kUtf8, CodePage::kWindows1252, false};
  constexpr FileCoding kWindows1252{CodePage::kWindows1252, CodePage::kWindows1252, false};
  constexpr FileCoding kCp850{CodePage::kCp850, CodePage::kCp850, false};
  struct Case {
    FileCoding Settings, Export;
    const char* Prefix;
    const char* ShortInfo;
    const char* Expected;
  };
  const Case cases[] = {
      {kUtf8, kUtf8, "Gepr\xC3\xBC" "ft. ", "gr\xC3\xBCn",
       "<font size=-2>Gepr\xC3\xBC" "ft. Guter Zustand gr\xC3\xBCn</font>"},
      {kWindows1252, kUtf8, "Gepr\xFC" "ft. ", "gr\xC3\xBCn",
       "<font size=-2>Gepr&#252;ft. Guter Zustand gr\xC3\xBCn</font>"},
      {kUtf8, kWindows1252, "Gepr\xC3\xBC" "ft. ", "gr\xFCn",
       "<font size=-2>Gepr&#252;ft. Guter Zustand gr&#252;n</font>"},
      {kCp850, kCp850, "Gepr\x81" "ft. ", "gr\x81n \x80",
       "<font size=-2>Gepr&#252;ft. Guter Zustand gr&#252;n &#199;</font>"},
      // A stray byte of a UTF-8 export is a reference, its UTF-8 stays.
      {kUtf8, kUtf8, "", "gr\xFCn gr\xC3\xBCn", "<font size=-2>Guter Zustand gr&#252;n gr\xC3\xBCn</font>"},
  };
  // Without the two thumbnail lines the record begins with the author, which puts the condition
  // cell at index 3.
  state_.Settings.SmallPictureBase.clear();
  for (const Case& c : cases) {
    state_.Forms.Settings.Coding = c.Settings;
    state_.List.ExportCoding = c.Export;
    state_.Settings.ConditionPrefix = c.Prefix;
    state_.Row.ShortInfo = c.ShortInfo;
    std::string file = Write(false, true);
    std::vector<std::string> lines;
    // Splits at each CR LF and ends when the position reaches the end of the text. This relies on
    // a line end after every line, the last included.
    for (std::size_t at = 0; at < file.size(); at = file.find("\r\n", at) + 2) {
      lines.push_back(file.substr(at, file.find("\r\n", at) - at));
    }
    // Guards the index below: a record cut short ends the test here instead of reading past the
    // vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], c.Expected) << c.Prefix << "|" << c.ShortInfo;
  }
}

TEST_F(LinkListFileTest, ConditionWithoutNameCutsTheRecordAfterPublication) {
  state_.Settings.SmallPictureBase.clear();
  state_.Row.Condition = "5";
  PageFiles files(state_);
  EXPECT_THROW(WriteLinkListRecord(state_), RunFailure);
  // The failure left the channels open; they are closed before the written part is compared.
  CloseAllQuietly(state_.Channels);
  EXPECT_EQ(files.LinkList(),
            Lines({"<font size=-1>Muster, Anna</font>",
                   "<font size=-1>Alte Landkarten Mitteleuropas - Eine Einfuehrung in die "
                   "Kartografie</font>",
                   "<font size=-1>Hanse-Verlag, Bremen (1987), Leinen</font>"}));
}

TEST_F(LinkListFileTest, LineBeyondTheTextLimitIsFailure5) {
  state_.Settings.SmallPictureBase.clear();
  // The slot holds 32747 characters. "<font size=-1>" adds 14 and "</font>" 7, which makes 32768,
  // one more than the limit of 32767.
  state_.Row.Title = std::string(32767 - 20, 'T');  // fits as a slot, not with its font element
  PageFiles files(state_);
  std::optional<RunFailure> failure = FailureOf([&] { WriteLinkListRecord(state_); });
  ASSERT_TRUE(failure.has_value()) << "no failure";
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpTextLimit);
  CloseAllQuietly(state_.Channels);
  // The author line before it is complete, and the overlong title line left nothing, not even its
  // opening tag.
  EXPECT_EQ(files.LinkList(), Lines({"<font size=-1>Muster, Anna</font>"}));
}

}  // namespace
