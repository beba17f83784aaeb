/*
 * Checks the two text cuts of the index page and the exact lines it writes. The cut tests run
 * tables of input and expected result. The page tests begin with the sample book, change single
 * settings or row slots, write through real channels and compare the whole text of the file. The
 * channels are closed before that text is compared.
 */
#include "pages/index_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "pages/test_support.h"
#include "tests/expected_pages.h"
#include "tests/failure_of.h"
#include "text/failure.h"

namespace {

using expected_pages::kIndexFooter;
using expected_pages::kIndexHeader;
using test_support::Lines;
using test_support::PageFiles;

// The comma cut comes first, so "Muster und Sohn, Hamburg" shrinks to "Muster und Sohn" and then
// to "Muster". The second cut needs the blank before "und": "und Sohn" stays whole, while "Hans
// undenmann" loses its second word. A comma at the very start leaves an empty author.
TEST(ShortAuthorTest, CutsAtCommaThenAtUnd) {
  const std::pair<const char*, const char*> cases[] = {
      {"Muster, Anna", "Muster"},
      {"Anna Muster und Karl Muster", "Anna Muster"},
      {"Muster und Sohn, Hamburg", "Muster"},
      {"Hans Undenmann", "Hans Undenmann"},
      {"Hans undenmann", "Hans"},
      {"Anna Muster", "Anna Muster"},
      {"", ""},
      {", Anna", ""},
      {"und Sohn", "und Sohn"},
      {"Anna, Karl und Sohn", "Anna"},
  };
  for (const auto& [author, expected] : cases) EXPECT_EQ(ShortAuthor(author), expected) << author;
}

// Characters count from 1. "Eine Reise nach Rom" has 19, so its " -" begins at 20 and is cut. In
// "Kant - Eine Biografie - Band 2" the first " -" begins at 5 and is passed over, the second at 22
// and is taken. A hyphen without a blank before it is no cut at all.
TEST(ShortTitleTest, CutsAtTheFirstBlankHyphenFromCharacter20) {
  const std::pair<const char*, const char*> cases[] = {
      {"Alte Landkarten Mitteleuropas - Eine Einfuehrung in die Kartografie",
       "Alte Landkarten Mitteleuropas"},
      {"Kurze Geschichte - Teil 1", "Kurze Geschichte - Teil 1"},
      {"Kant - Eine Biografie - Band 2", "Kant - Eine Biografie"},
      {"Eine Reise nach Rom - Tagebuch", "Eine Reise nach Rom"},
      // The " -" begins at character 19.
      {"Eine Reise nach Ro -m", "Eine Reise nach Ro -m"},
      {"Eine Reise nach Rom-Tagebuch", "Eine Reise nach Rom-Tagebuch"},
      {"Eine Reise nach Rom -", "Eine Reise nach Rom"},
      {"", ""},
  };
  for (const auto& [title, expected] : cases) EXPECT_EQ(ShortTitle(title), expected) << title;
}

// GoogleTest builds a new fixture object for each test, so a slot or setting changed in one test
// is back at the sample value in the next.
class IndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::SetSampleBook(state_); }

  // Opens new page files on each call, so a test may change the state and call again: the second
  // text holds the second entry alone.
  std::string WriteEntry() {
    PageFiles files(state_);
    WriteIndexEntry(state_);
    files.Close(state_);
    return files.Index();
  }

  RunState state_;
};

// The footer follows the header directly; an empty listing leaves no blank line or notice between
// them.
TEST_F(IndexFileTest, HeaderThenFooterWhenNoBookIsListed) {
  PageFiles files(state_);
  WriteIndexHeader(state_);
  WriteIndexFooter(state_);
  files.Close(state_);
  EXPECT_EQ(files.Index(), kIndexHeader + kIndexFooter);
}

// The full entry of six lines. The order link is spread over two of them: the address line ends
// after its closing quote, and the next begins with the target attribute. Author and title appear
// in their cut forms.
TEST_F(IndexFileTest, SampleBookEntry) {
  EXPECT_EQ(WriteEntry(),
            Lines({"<a href=\"http://bilder.example/gross/4711.jpg\" target=\"_blank\"><font "
                   "size=1>Bild</font></a>",
                   "<a href=\"http://www.folioplatz.example/index.php3?target=kontakt&buchID="
                   "873402&partner=48213&showAlluID=20815&pid=60934\"",
                   " target=\"_blank\">4711</a>", " <i>Muster</i>:",
                   " <b>Alte Landkarten Mitteleuropas</b>", " (1987)<br>"}));
}

// The picture link, the order link and the year drop out independently of each other, which leaves
// four of six lines. The order number then stands as plain text, the last line shrinks to "<br>",
// and an empty author still gets its italic element.
TEST_F(IndexFileTest, WithoutBookIdPictureOrYear) {
  state_.Row.BookId.clear();
  state_.Settings.LargePictureBase.clear();
  state_.Row.Year.clear();
  state_.Row.Author.clear();
  EXPECT_EQ(WriteEntry(), Lines({"4711", " <i></i>:", " <b>Alte Landkarten Mitteleuropas</b>",
                                 "<br>"}));
}

// The book ID alone decides about the link here; the address then ends its showAlluID part with
// nothing after the equals sign. The link list treats the same settings differently and writes a
// notice.
TEST_F(IndexFileTest, OrderLinkWithEmptyUserId) {
  state_.Settings.LargePictureBase.clear();
  state_.Settings.UserId.clear();
  EXPECT_EQ(WriteEntry(),
            Lines({"<a href=\"http://www.folioplatz.example/index.php3?target=kontakt&buchID="
                   "873402&partner=48213&showAlluID=&pid=60934\"",
                   " target=\"_blank\">4711</a>", " <i>Muster</i>:",
                   " <b>Alte Landkarten Mitteleuropas</b>", " (1987)<br>"}));
}

// Every text of the row and of the settings is HTML text in its own file's
// code page; the entry's own markup stays. Here the export is Windows-1252
// and tomedesk.inp UTF-8: the page holds ASCII alone.
TEST_F(IndexFileTest, TextsGoInAsHtmlText) {
  // The two codings differ on purpose: C3 9F in the settings is one letter and becomes &#223;,
  // while FC in the row is one letter by itself and becomes &#252;. Reading either text with the
  // other coding would change the expected page.
  state_.Forms.Settings.Coding = {CodePage::kUtf8, CodePage::kWindows1252, false};
  state_.List.ExportCoding = {CodePage::kWindows1252, CodePage::kWindows1252, false};
  state_.Settings.LargePictureBase = "http://bilder.example/gro\xC3\x9F/?a=1&b=2/";
  state_.Settings.UserId = "20&815";
  state_.Row.OrderNumber = "47<11";
  state_.Row.BookId = "8734\"02";
  // The literal is split after \xFC because the "de" that follows would otherwise be read as more
  // hex digits of the escape.
  state_.Row.Author = "Jacob & Wilhelm, Gebr\xFC" "der";
  // A lone "&" is escaped, but the references &uuml; and &#252; already in the title pass through
  // unchanged.
  state_.Row.Title = "Kraut & R\xFC" "ben - <b>Band 1</b> &uuml;ber &#252;";
  state_.Row.Year = "<1987>";
  // The "&" signs of the address itself stay bare; only those that come from a setting or a row
  // slot turn into &amp;.
  EXPECT_EQ(WriteEntry(),
            Lines({"<a href=\"http://bilder.example/gro&#223;/?a=1&amp;b=2/47&lt;11.jpg\" "
                   "target=\"_blank\"><font size=1>Bild</font></a>",
                   "<a href=\"http://www.folioplatz.example/index.php3?target=kontakt&buchID="
                   "8734&quot;02&partner=48213&showAlluID=20&amp;815&pid=60934\"",
                   " target=\"_blank\">47&lt;11</a>", " <i>Jacob &amp; Wilhelm</i>:",
                   " <b>Kraut &amp; R&#252;ben - &lt;b&gt;Band 1&lt;/b&gt; &uuml;ber &#252;</b>",
                   " (&lt;1987&gt;)<br>"}));
  state_.Row.BookId.clear();
  state_.Settings.LargePictureBase.clear();
  // The cut looks at the title before its escapes: its " -" begins at
  // character 19, and the title stays whole.
  state_.Row.Title = "Kraut & R\xFC" "ben bis - Ende";
  EXPECT_EQ(WriteEntry(), Lines({"47&lt;11", " <i>Jacob &amp; Wilhelm</i>:",
                                 " <b>Kraut &amp; R&#252;ben bis - Ende</b>", " (&lt;1987&gt;)<br>"}));
}

// In the pages of a UTF-8 export the UTF-8 of a UTF-8 file keeps its
// bytes; the settings of a Windows-1252 file are references all the same.
TEST_F(IndexFileTest, UtfEightExportKeepsItsLetters) {
  state_.Forms.Settings.Coding = {CodePage::kWindows1252, CodePage::kWindows1252, false};
  state_.List.ExportCoding = {CodePage::kUtf8, CodePage::kWindows1252, false};
  state_.Settings.LargePictureBase = "http://bilder.example/gro\xDF/";
  state_.Row.Author = "Jacob & Wilhelm";
  // The cut counts bytes: the " -" begins at byte 20, after the two of ü.
  state_.Row.Title = "Kraut & R\xC3\xBC" "ben \xFCisx - Ende";
  // The stray FC is not valid UTF-8 and comes out as &#252;, next to the kept bytes C3 BC. Counted
  // in letters, the " -" would begin at 19 and the title would stay whole.
  EXPECT_EQ(WriteEntry(),
            Lines({"<a href=\"http://bilder.example/gro&#223;/4711.jpg\" target=\"_blank\"><font "
                   "size=1>Bild</font></a>",
                   "<a href=\"http://www.folioplatz.example/index.php3?target=kontakt&buchID="
                   "873402&partner=48213&showAlluID=20815&pid=60934\"",
                   " target=\"_blank\">4711</a>", " <i>Jacob &amp; Wilhelm</i>:",
                   " <b>Kraut &amp; R\xC3\xBC" "ben &#252;isx</b>", " (1987)<br>"}));
}

TEST_F(IndexFileTest, EntryLineBeyondTheTextLimitIsFailure5) {
  // 32761 digits fit by themselves; the 7 characters around them make a line of 32768.
  state_.Row.Year = std::string(32767 - 6, '9');  // " (" and ")<br>" pass the limit by one
  PageFiles files(state_);
  std::optional<RunFailure> failure = FailureOf([&] { WriteIndexEntry(state_); });
  ASSERT_TRUE(failure.has_value()) << "no failure";
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpTextLimit);
  // The failure skips the normal Close, so the channels are closed here before the file text is
  // looked at.
  CloseAllQuietly(state_.Channels);
  // Nothing of the overlong line may reach the file, while the title line before it is there
  // complete with its line end.
  EXPECT_EQ(files.Index().find("(99"), std::string::npos);
  EXPECT_NE(files.Index().find(" <b>Alte Landkarten Mitteleuropas</b>\r\n"), std::string::npos);
}

}  // namespace
