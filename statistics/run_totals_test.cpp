/*
 * Checks the additions to the run totals and the text of the stock report made from them. The
 * first tests pass a row through AddToAllBooks and hand the RowAmounts it returns to the sold or
 * offered group, watching rounding, the single price read and failures. The report tests set the
 * totals directly and compare console text, above all which cells are blank and which lines stay
 * open.
 */
#include "statistics/run_totals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pages/test_support.h"
#include "tests/failure_of.h"
#include "text/failure.h"
#include "text/read_number.h"

namespace {

using test_support::CaptureConsole;

std::string Report(RunState& state) {
  return CaptureConsole(state, [&] { PrintStockReport(state.Console, state.Totals); });
}

// Report lines joined by the line ends that the labels' column check puts
// between open lines; the last line stays open.
std::string OpenLines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) {
    // The separator depends on earlier text, so an empty first line would leave no trace; callers
    // therefore write the report's leading line end themselves.
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// Three blank 20-column cells: a per-book line in which no group has books.
const std::string k60Blanks(60, ' ');

TEST(RunTotalsTest, SumsTakeTheWideReadingAndRoundOnce) {
  RunState state;
  // 16777216 is 2^24, above which 32-bit floats are 2 apart. Adding 1.00000001 in double lands
  // just past the midpoint 16777217 and rounds up to 16777218; adding exactly 1 hits the midpoint
  // and goes to the even 16777216.
  state.Totals.WeightAll = 16777216;
  state.Totals.PriceAll = 16777216;
  state.Row.Weight = "1.00000001";  // rounded to 32 bits first it would be 1, a tie to even
  state.Row.Price = "1";
  AddToAllBooks(state.Totals, state.Row, ReadNumber(state.Row.Weight, 0x4FFF));
  EXPECT_EQ(state.Totals.WeightAll, 16777218);
  EXPECT_EQ(state.Totals.PriceAll, 16777216);
}

TEST(RunTotalsTest, ThePriceIsReadOnceForItsSums) {
  RunState state;
  state.Row.Price = "12.50 Euro";
  RowAmounts row = AddToAllBooks(state.Totals, state.Row, 350);
  EXPECT_EQ(row.Weight, 350);
  EXPECT_EQ(row.Price, 12.5);
  state.Row.Price = "&H100000000";  // read again it would fail
  // This sum takes 12.5 from row and never looks at the text that was just replaced.
  AddToBooksOnOffer(state.Totals, row, state.Row.Volume);
  EXPECT_EQ(state.Totals.PriceOffered, 12.5f);
  EXPECT_EQ(state.Totals.WeightOffered, 350);
  std::optional<RunFailure> failure = FailureOf([&] { AddToAllBooks(state.Totals, state.Row, 350); });
  ASSERT_TRUE(failure.has_value()) << "no failure";
  EXPECT_EQ(failure->Number, kFailOverflow);
  EXPECT_EQ(failure->FailedOperation, kOpReadNumber);
  EXPECT_EQ(failure->CallSite, 0x4001);
  // The price is read before either sum is taken, so a failed read leaves PriceAll as it was.
  EXPECT_EQ(state.Totals.PriceAll, 12.5f);
}

TEST(RunTotalsTest, SoldAndOfferedGroupsEachTakeTheirRow) {
  RunState state;
  state.Row.Weight = "350 g";
  state.Row.Price = "12.50";
  state.Row.Volume = 456000;
  double weight = ReadNumber(state.Row.Weight, 0x4FFF);
  AddToSoldBooks(state.Totals, AddToAllBooks(state.Totals, state.Row, weight), state.Row.Volume);
  RowAmounts row = AddToAllBooks(state.Totals, state.Row, weight);
  AddToBooksOnOffer(state.Totals, row, state.Row.Volume);
  // The same row is added to the offered group again, this time without AddToAllBooks. That group
  // therefore counts 2 books and 700 g, while the totals for all books stay at two rows: 700 and
  // 25.
  state.Row.Volume = 0;
  AddToBooksOnOffer(state.Totals, row, state.Row.Volume);
  const RunTotals& t = state.Totals;
  EXPECT_EQ(t.WeightAll, 700);
  EXPECT_EQ(t.PriceAll, 25);
  // CountAll and VolumeAll are not touched by these three functions; whoever counts the row must
  // add to them separately.
  EXPECT_EQ(t.CountAll, 0);
  EXPECT_EQ(t.VolumeAll, 0);
  EXPECT_EQ(t.CountSold, 1);
  EXPECT_EQ(t.WeightSold, 350);
  EXPECT_EQ(t.PriceSold, 12.5f);
  EXPECT_EQ(t.VolumeSold, 456000);
  EXPECT_EQ(t.CountOffered, 2);
  EXPECT_EQ(t.WeightOffered, 700);
  EXPECT_EQ(t.PriceOffered, 25);
  EXPECT_EQ(t.VolumeOffered, 456000);
}

TEST(RunTotalsTest, SumBeyondThe32BitRangeIsAnOverflow) {
  RunState state;
  // Each 3e38 fits in 32 bits, and their sum 6e38 still fits in a double. The failure thus comes
  // from storing the sum, not from reading the text.
  state.Totals.WeightAll = 3e38f;
  state.Row.Weight = "3e38";
  std::optional<RunFailure> failure = FailureOf([&] { AddToAllBooks(state.Totals, state.Row, ReadNumber(state.Row.Weight, 0x4FFF)); });
  ASSERT_TRUE(failure.has_value()) << "no failure";
  EXPECT_EQ(failure->Number, kFailOverflow);
  EXPECT_EQ(failure->FailedOperation, kOpStoreNumber);
}

TEST(StockReportTest, RunWithSoldAndOfferedBooks) {
  RunState state;
  state.Totals = {120, 80400000, 45600, 1234.50f, 20, 12600000, 7800, 210, 98, 66900000, 37200,
                  1004.50f};
  EXPECT_EQ(Report(state),
            "\r\n" + OpenLines({
                "Berechnet              Alle Buecher   Verkaufte Buecher Aktuelle im Verkauf",
                "Summe Volumen             0.080 m^3           0.013 m^3           0.067 m^3",
                "Summe Gewicht              45.60 kg             7.80 kg            37.20 kg",
                "Summe Euro:           1,234.50 Euro         210.00 Euro       1,004.50 Euro",
                "Anzahl Buecher:                 120                  20                  98",
                "Volumen/Buch:         670 cm^3/Buch       630 cm^3/Buch       683 cm^3/Buch",
                "Gewicht/Buch:            380 g/Buch          390 g/Buch          380 g/Buch",
                "Euro/Buch:          10.29 Euro/Buch     10.50 Euro/Buch     10.25 Euro/Buch",
                "Prozente Anz:              100.00 %             16.67 %             81.67 %",
                "Prozente Vol:              100.00 %             15.67 %             83.21 %",
                "Prozente Gew:              100.00 %             17.11 %             81.58 %",
                "Prozente Eur:              100.00 %             17.01 %             81.37 %",
            }));
}

TEST(StockReportTest, RunWithoutAnyExport) {
  RunState state;
  // Here every line is closed: a per-book line ends itself when its last cell is blank, and with
  // CountAll at 0 the report returns before the percentages. So Lines fits and OpenLines does not.
  EXPECT_EQ(Report(state),
            test_support::Lines({
                "",
                "Berechnet              Alle Buecher   Verkaufte Buecher Aktuelle im Verkauf",
                "Summe Volumen             0.000 m^3           0.000 m^3           0.000 m^3",
                "Summe Gewicht               0.00 kg             0.00 kg             0.00 kg",
                "Summe Euro:               0.00 Euro           0.00 Euro           0.00 Euro",
                "Anzahl Buecher:                   0                   0                   0",
                "Volumen/Buch:  " + k60Blanks,
                "Gewicht/Buch:  " + k60Blanks,
                "Euro/Buch:     " + k60Blanks,
            }));
}

TEST(StockReportTest, NoSoldBooksAndWholesOfZero) {
  RunState state;
  // Weight and price stay 0 although there are books, so their shares have a whole of 0 and get
  // blank cells. The sold shares print 0.00 % instead, because their wholes, 8 books and 5000000,
  // are not 0.
  state.Totals.CountAll = 8;
  state.Totals.VolumeAll = 5000000;
  state.Totals.CountOffered = 7;
  state.Totals.VolumeOffered = 4400000;
  std::string report = Report(state);
  const std::string blank(20, ' ');
  // A blank middle cell, then a value: the line stays open.
  EXPECT_NE(report.find("\r\nVolumen/Buch:         625 cm^3/Buch" + blank + "       629 cm^3/Buch"
                        "\r\nGewicht/Buch:  "),
            std::string::npos)
      << report;
  std::string expected_tail = "\r\n" + OpenLines({
      "Prozente Anz:              100.00 %              0.00 %             87.50 %",
      "Prozente Vol:              100.00 %              0.00 %             88.00 %",
      "Prozente Gew:              100.00 %" + std::string(40, ' '),
      "Prozente Eur:              100.00 %" + std::string(40, ' '),
  });
  // Without this check a shorter report would make the subtraction below wrap around, and substr
  // would throw instead of showing a plain mismatch.
  ASSERT_GE(report.size(), expected_tail.size());
  EXPECT_EQ(report.substr(report.size() - expected_tail.size()), expected_tail);
}

TEST(StockReportTest, OpenLine9EndsTheReportWithoutPercentages) {
  RunState state;
  // Only the offered group has books. Its filled last cell, 21 / 2 = 10.50, keeps the per-book
  // lines open, and CountAll at 0 stops the report right there, with no line end after it.
  state.Totals.CountOffered = 2;
  state.Totals.PriceOffered = 21;
  std::string report = Report(state);
  const std::string tail = "\r\nEuro/Buch:     " + std::string(40, ' ') + "     10.50 Euro/Buch";
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST(StockReportTest, VolumeIsDividedAs64BitValue) {
  RunState state;
  // The volume line passes its quotient on as a double, unlike the weight line, which stores it in
  // 32 bits first. Doing the same here would print 0.002.
  state.Totals.VolumeAll = 2500000;  // 0.0025 is above the half in 64 bits, below it in 32
  std::string report = Report(state);
  EXPECT_NE(report.find("Summe Volumen             0.003 m^3"), std::string::npos) << report;
}

}  // namespace
