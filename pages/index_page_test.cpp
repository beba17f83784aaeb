/*
 * Checks the two text cuts on tables of cases, then the bytes of the index page as written through
 * real page files. The file tests start from the sample book, clear or replace the fields they are
 * about, write, close the files and compare whole lines. The last test makes one line too long and
 * looks at what the file holds after the failure.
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

TEST(ShortAuthorTest, CutsAtCommaThenAtUnd) {
  // A comma at the very start leaves nothing, while "und" at the start is no mark, because the
  // blank before it is missing.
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

TEST(ShortTitleTest, CutsAtTheFirstBlankHyphenFromCharacter20) {
  // In the Kant title the " -" at character 5 is passed over and the one at character 22 cuts.
  // "Eine Reise nach Rom" has 19 characters, so the blank after it is character 20, the first
  // place where a cut can happen.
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

class IndexFileTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::SetSampleBook(state_); }

  // Each call opens the page files anew and closes them before reading, so the result is this one
  // entry and nothing else.
  std::string WriteEntry() {
    PageFiles files(state_);
    WriteIndexEntry(state_);
    files.Close(state_);
    return files.Index();
  }

  RunState state_;
};

TEST_F(IndexFileTest, HeaderThenFooterWhenNoBookIsListed) {
  // Header and footer go into the same open file, so the comparison also shows that nothing stands
  // between them.
  PageFiles files(state_);
  WriteIndexHeader(state_);
  WriteIndexFooter(state_);
  files.Close(state_);
  EXPECT_EQ(files.Index(), kIndexHeader + kIndexFooter);
}

TEST_F(IndexFileTest, SampleBookEntry) {
  // All six lines: picture link, order address, rest of the order link, author, title, year. The
  // address takes 873402 from the book ID and 20815 from the UserId; author and title appear
  // already shortened.
  EXPECT_EQ(WriteEntry(),
            Lines({"<a href=\"http://bilder.example/gross/4711.jpg\" target=\"_blank\"><font "
                   "size=1>Bild</font></a>",
                   "<a href=\"http://www.folioplatz.example/index.php3?target=kontakt&buchID="
                   "873402&partner=48213&showAlluID=20815&pid=60934\"",
                   " target=\"_blank\">4711</a>", " <i>Muster</i>:",
                   " <b>Alte Landkarten Mitteleuropas</b>", " (1987)<br>"}));
}

// The picture line and the address line drop out, which leaves four. An empty author still gets
// its tags, and without a year the last line is the break alone, with no blank before it.
TEST_F(IndexFileTest, WithoutBookIdPictureOrYear) {
  state_.Row.BookId.clear();
  state_.Settings.LargePictureBase.clear();
  state_.Row.Year.clear();
  state_.Row.Author.clear();
  EXPECT_EQ(WriteEntry(), Lines({"4711", " <i></i>:", " <b>Alte Landkarten Mitteleuropas</b>",
                                 "<br>"}));
}

TEST_F(IndexFileTest, OrderLinkWithEmptyUserIdAndUnescapedTexts) {
  state_.Settings.LargePictureBase.clear();
  state_.Settings.UserId.clear();
  // Neither text meets a cut: the author has no comma and no " und", and the title is shorter than
  // 20 characters. What is compared is the raw text.
  state_.Row.Author = "<Muster> & \"Sohn\"";
  state_.Row.Title = "A&B <i>";
  EXPECT_EQ(WriteEntry(),
            Lines({"<a href=\"http://www.folioplatz.example/index.php3?target=kontakt&buchID="
                   "873402&partner=48213&showAlluID=&pid=60934\"",
                   " target=\"_blank\">4711</a>", " <i><Muster> & \"Sohn\"</i>:",
                   " <b>A&B <i></b>", " (1987)<br>"}));
}

TEST_F(IndexFileTest, EntryLineBeyondTheTextLimitIsFailure5) {
  // 32761 digits and the 7 bytes around them make 32768, where 32767 is the limit.
  state_.Row.Year = std::string(32767 - 6, '9');  // " (" and ")<br>" pass the limit by one
  PageFiles files(state_);
  std::optional<RunFailure> failure = FailureOf([&] { WriteIndexEntry(state_); });
  ASSERT_TRUE(failure.has_value()) << "no failure";
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpTextLimit);
  CloseAllQuietly(state_.Channels);
  // The line that is too long leaves no part of itself in the file, while the title line before it
  // is there complete.
  EXPECT_EQ(files.Index().find("(99"), std::string::npos);
  EXPECT_NE(files.Index().find(" <b>Alte Landkarten Mitteleuropas</b>\r\n"), std::string::npos);
}

}  // namespace
