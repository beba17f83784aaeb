/*
 * Runs the book step on one sample row at a CR and checks its results together: the return value,
 * the console line, the run totals and the bytes written to the link list and index pages. A test
 * changes a few fields of the state, calls the fixture's List, and compares what List returned or
 * left in the fixture. Between them the tests fix when a row is counted, when it is listed, which
 * failing number stops the step, and how the console line is laid out.
 */
#include "pages/book_listing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pages/test_support.h"
#include "tests/failure_of.h"

namespace {

using test_support::CaptureConsole;
using test_support::PageFiles;

// The sample book at the CR of a data row of an export.
class BookListingTest : public ::testing::Test {
 protected:
  // The table tests also call this by hand to put the row back before a case. It assigns nothing
  // to Totals itself, so those loops clear them separately.
  void SetUp() override {
    test_support::SetSampleBook(state_);
    state_.Loop.RowEndSeen = true;
    state_.Loop.RowNumber = 1;
    state_.Row.Weight = "850";
  }

  // Runs the book step with both page files open; returns the console bytes.
  std::string List() {
    PageFiles files(state_);
    PrepareHtmlSettings(state_.Pages, state_.Settings, state_.Forms.Settings.Coding, state_.List.ExportCoding);
    // The step's answer is kept in listed_ because List already returns the console bytes.
    std::string console = CaptureConsole(state_, [&] { listed_ = ListBook(state_); });
    // Both pages are closed before their bytes are read back. When ListBook fails, neither the
    // closing nor the reading is reached.
    files.Close(state_);
    index_ = files.Index();
    link_list_ = files.LinkList();
    return console;
  }

  // The members below hold the outcome of the last List that ran to its end.
  RunState state_;
  bool listed_ = false;
  std::string index_, link_list_;
};

TEST_F(BookListingTest, ListedBookGetsLineRecordAndEntry) {
  // The title is cut after "Kart": 29 bytes up to "Mitteleuropas", 3 for " - " and 28 of the
  // subtitle make 60.
  EXPECT_EQ(List(), "   1. 4711 Alte Landkarten Mitteleuropas - Eine Einfuehrung in die Kart\r\n");
  EXPECT_TRUE(listed_);
  EXPECT_EQ(state_.Totals.CountOffered, 1);
  EXPECT_EQ(state_.Totals.WeightOffered, 850);
  EXPECT_EQ(state_.Totals.PriceOffered, 12.5f);
  EXPECT_EQ(state_.Totals.WeightAll, 850);
  EXPECT_EQ(state_.Totals.PriceAll, 12.5f);
  EXPECT_EQ(state_.Totals.CountSold, 0);
  EXPECT_EQ(link_list_.substr(0, 10), "<img src=\"");
  EXPECT_EQ(link_list_.substr(link_list_.size() - 11), "\r\n12.50\r\n\r\n");
  EXPECT_EQ(index_.substr(0, 9), "<a href=\"");
  EXPECT_EQ(index_.substr(index_.size() - 13), " (1987)<br>\r\n");
}

// Counted stands for all effects at once: for an unsold data row the totals, the console line and
// both page records appear together or not at all.
struct CountedCase {
  bool RowEndSeen;
  const char* OrderNumber;
  const char* Weight;
  bool LastLineUnnumbered;
  bool Counted;
};

TEST_F(BookListingTest, CountedRowTest) {
  // A row needs its end seen and an order number that is more than blanks. The weight matters only
  // with LastLineUnnumbered set, where it must be above zero: 0.001 counts, while 0, -5 and an
  // empty text do not.
  const CountedCase cases[] = {
      {true, "4711", "850", false, true},
      {true, "4711", "850", true, true},
      {true, "4711", "", false, true},
      {true, "4711", "", true, false},
      {true, "4711", "0", true, false},
      {true, "4711", "-5", true, false},
      {true, "4711", "0.001", true, true},
      {true, "", "850", false, false},
      {true, "   ", "850", false, false},
      {true, " x ", "850", false, true},
      {false, "4711", "850", false, false},
  };
  for (const CountedCase& c : cases) {
    SetUp();
    state_.Totals = RunTotals{};
    state_.Loop.RowEndSeen = c.RowEndSeen;
    state_.Row.OrderNumber = c.OrderNumber;
    state_.Row.Weight = c.Weight;
    state_.Loop.LastLineUnnumbered = c.LastLineUnnumbered;
    std::string console = List();
    SCOPED_TRACE(std::string(c.OrderNumber) + "|" + c.Weight);
    EXPECT_EQ(state_.Totals.CountOffered, c.Counted ? 1 : 0);
    EXPECT_EQ(state_.Totals.PriceAll, c.Counted ? 12.5f : 0);
    EXPECT_EQ(console.empty(), !c.Counted);
    // A case that is not counted expects empty pages even right after a counted one, so each List
    // must start with fresh files.
    EXPECT_EQ(link_list_.empty(), !c.Counted);
    EXPECT_EQ(index_.empty(), !c.Counted);
  }
}

// A sold row moves the All and Sold sums, while the Offered ones stay at zero.
TEST_F(BookListingTest, SoldBookGoesIntoTheTotalsOnly) {
  state_.Loop.RowSold = true;
  state_.Row.Volume = 466200;
  EXPECT_EQ(List(), "");
  EXPECT_EQ(link_list_, "");
  EXPECT_EQ(index_, "");
  EXPECT_FALSE(listed_);
  const RunTotals& t = state_.Totals;
  EXPECT_EQ(t.WeightAll, 850);
  EXPECT_EQ(t.PriceAll, 12.5f);
  EXPECT_EQ(t.CountSold, 1);
  EXPECT_EQ(t.WeightSold, 850);
  EXPECT_EQ(t.PriceSold, 12.5f);
  EXPECT_EQ(t.VolumeSold, 466200);
  EXPECT_EQ(t.CountOffered, 0);
  EXPECT_EQ(t.VolumeOffered, 0);
}

TEST_F(BookListingTest, HeaderRowIsCountedButNeverListed) {
  state_.Loop.RowNumber = 0;
  EXPECT_EQ(List(), "");
  EXPECT_FALSE(listed_);
  EXPECT_EQ(link_list_, "");
  EXPECT_EQ(state_.Totals.WeightAll, 850);
  EXPECT_EQ(state_.Totals.CountOffered, 0);
}

// The weight is read by the counted-row test and the price before the first
// sum; a text without an answer fails there, before any total changes.
TEST_F(BookListingTest, UnreadableWeightOrPriceFailsAtItsFirstReading) {
  // The last case has both texts failing and expects the weight's site, 0x3001, which proves that
  // the weight is read first.
  const struct {
    const char* Weight;
    const char* Price;
    Site Expected;
  } cases[] = {{"&H100000000", "12.50", 0x3001}, {"850", "1e400", 0x4001},
               {"1e999", "1e400", 0x3001}};
  for (const auto& c : cases) {
    SetUp();
    state_.Totals = RunTotals{};
    state_.Row.Weight = c.Weight;
    state_.Row.Price = c.Price;
    std::optional<RunFailure> failure = FailureOf([&] { List(); });
    ASSERT_TRUE(failure.has_value()) << "no failure";
    EXPECT_EQ(failure->Number, kFailOverflow) << c.Weight << "|" << c.Price;
    EXPECT_EQ(failure->FailedOperation, kOpReadNumber) << c.Weight << "|" << c.Price;
    EXPECT_EQ(failure->CallSite, c.Expected) << c.Weight << "|" << c.Price;
    // The failure left List before its Close, so the channels are closed here before the next case
    // opens the pages again.
    CloseAllQuietly(state_.Channels);
    EXPECT_EQ(state_.Totals.PriceAll, 0);
    EXPECT_EQ(state_.Totals.WeightAll, 0);
  }
}

TEST_F(BookListingTest, NumberingRunsOnAndShortTitlesStayWhole) {
  state_.Totals.CountOffered = 3;
  state_.Row.Title = "Gedichte";
  EXPECT_EQ(List(), "   4. 4711 Gedichte\r\n");
}

// The second List keeps the totals of the first, hence number 2. Sixty bytes stay whole; of 61 the
// final "c" is lost.
TEST_F(BookListingTest, TitleCutAfterItsSixtiethByte) {
  state_.Row.Title = std::string(60, 'a');
  EXPECT_EQ(List(), "   1. 4711 " + std::string(60, 'a') + "\r\n");
  state_.Row.Title = std::string(60, 'b') + "c";
  EXPECT_EQ(List(), "   2. 4711 " + std::string(60, 'b') + "\r\n");
}

// 12344 becomes 12345, five digits for the four places of "####", so a % goes in front and no
// digit is dropped.
TEST_F(BookListingTest, CountBeyondThePictureShowsTheOverflowMark) {
  state_.Totals.CountOffered = 12344;
  state_.Row.Title = "Gedichte";
  EXPECT_EQ(List(), "%12345. 4711 Gedichte\r\n");
}

// Number, order number, blank and title are placed one by one. After the 6 columns of "   1. " the
// 75 digits would end in column 81, so they move whole to a new line; the blank fills column 76,
// and the 8 letters of the title would end in column 84 and move too.
TEST_F(BookListingTest, OrderNumberBlankAndTitleEachKeepTheColumnRule) {
  state_.Row.OrderNumber = std::string(75, '7');
  state_.Row.Title = "Gedichte";
  EXPECT_EQ(List(), "   1. \r\n" + std::string(75, '7') + " \r\nGedichte\r\n");
}

}  // namespace
