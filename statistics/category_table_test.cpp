/*
 * Checks how EnterCategory counts numbers in a table and how PrintCategoryTable writes that table
 * to the console. Each test starts from a fresh RunState, feeds it numbers and compares slots,
 * printed text or a failure. Slots in use run from 1 to Entries. Printing sorts the table in
 * place, so slot checks made before a Table call see the order of arrival and later ones see
 * ascending order.
 */
#include "statistics/category_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "pages/test_support.h"
#include "tests/failure_of.h"
#include "text/failure.h"

namespace {

std::string Table(RunState& state) {
  return test_support::CaptureConsole(state, [&] { PrintCategoryTable(state.Console, state.Categories); });
}

void Enter(RunState& state, const std::vector<float>& numbers) {
  for (float number : numbers) EnterCategory(state.Categories, number);
}

TEST(CategoryTableTest, CountsEachDistinctNumberInOrderOfFirstAppearance) {
  RunState state;
  Enter(state, {12, 7, 12, 3, 7, 12});
  EXPECT_EQ(state.Categories.Entries, 3);
  EXPECT_EQ(state.Categories.Numbers[1], 12);
  EXPECT_EQ(state.Categories.Numbers[2], 7);
  EXPECT_EQ(state.Categories.Numbers[3], 3);
  EXPECT_EQ(state.Categories.BookCounts[1], 3);
  EXPECT_EQ(state.Categories.BookCounts[2], 2);
  EXPECT_EQ(state.Categories.BookCounts[3], 1);
  EXPECT_EQ(state.Categories.Numbers[0], 0);
  // The report sorts by number and each count moves with its number: 3, entered last, comes first
  // with its 1.
  EXPECT_EQ(Table(state), "\r\n\r\nSparten 3:1 7:2 12:3.\r\n");
}

// Runs of one number, a zero of either sign, a table sorted by its report
// and a table emptied for a new run: each number still counts in the one
// slot that holds it.
TEST(CategoryTableTest, RunsAndReorderedTablesCountInTheSlotHoldingTheNumber) {
  RunState state;
  Enter(state, {12, 12, 7, 7, 7, 12, -0.0f, 0, 12});
  ASSERT_EQ(state.Categories.Entries, 3);
  EXPECT_EQ(state.Categories.BookCounts[1], 4);
  EXPECT_EQ(state.Categories.BookCounts[2], 3);
  EXPECT_EQ(state.Categories.BookCounts[3], 2);
  // -0.0f and 0 compare equal and share slot 3, which keeps the sign of the one entered first; the
  // report still prints a plain 0.
  EXPECT_TRUE(std::signbit(state.Categories.Numbers[3]));
  EXPECT_EQ(Table(state), "\r\n\r\nSparten 0:2 7:3 12:4.\r\n");
  Enter(state, {12, 0, 12});  // 12 was counted last in slot 1, which the sort gave to 0
  Enter(state, {7});
  // The sort left 0, 7, 12 in slots 1 to 3 with counts 2, 3, 4; the four new entries make them 3,
  // 4, 6.
  EXPECT_EQ(state.Categories.BookCounts[1], 3);
  EXPECT_EQ(state.Categories.BookCounts[2], 4);
  EXPECT_EQ(state.Categories.BookCounts[3], 6);
  // Entries alone decides what the table holds. Slot 2 still contains the old 7 here, yet the new
  // 7 must go into slot 1.
  state.Categories.Entries = 0;
  Enter(state, {7, 5});
  ASSERT_EQ(state.Categories.Entries, 2);
  EXPECT_EQ(state.Categories.Numbers[1], 7);
  EXPECT_EQ(state.Categories.Numbers[2], 5);
}

TEST(CategoryTableTest, EmptyTableLeavesItsLineOpen) {
  RunState state;
  EXPECT_EQ(Table(state), "\r\n\r\nSparten ");
}

TEST(CategoryTableTest, SingleEntry) {
  RunState state;
  Enter(state, {5});
  EXPECT_EQ(Table(state), "\r\n\r\nSparten 5:1.\r\n");
}

TEST(CategoryTableTest, NumberTextsLoseTheirSignPosition) {
  RunState state;
  // Sorted, these are -3, 0, 1.5, 3, 12345678. The first "3:1" in the text is -3 printed without
  // its minus; the sort and the counts still keep it apart from 3.
  Enter(state, {12345678, 3, 1.5f, -3, 0, 3});
  EXPECT_EQ(Table(state), "\r\n\r\nSparten 3:1 0:1 1.5:1 3:2 1.234568E+07:1.\r\n");
}

// Expected leaves out the two line ends before the heading, which the loop puts in front.
struct WrapCase {
  const char* Name;
  std::vector<float> Numbers;
  std::string Expected;
};

TEST(CategoryTableTest, PiecesThatDoNotFitStartANewLine) {
  std::vector<float> small;  // 4 to 9 once, 10 to 15 once
  for (int n = 4; n <= 15; ++n) small.push_back(static_cast<float>(n));
  auto with_tens = [&](int tens, std::vector<float> more) {
    std::vector<float> numbers;
    // Ten copies turn "1:1 " into "1:10 ", so each step of tens lengthens the first line by one
    // column.
    for (int n = 1; n <= tens; ++n) numbers.insert(numbers.end(), 10, static_cast<float>(n));
    for (int n = tens + 1; n <= 3; ++n) numbers.push_back(static_cast<float>(n));
    numbers.insert(numbers.end(), small.begin(), small.end());
    numbers.insert(numbers.end(), more.begin(), more.end());
    return numbers;
  };
  const std::string run_of_small = "4:1 5:1 6:1 7:1 8:1 9:1 10:1 11:1 12:1 13:1 14:1 15:1 ";
  // Lines hold 80 columns. With tens at 0 the text up to "16:1 " takes 79, so "17" no longer fits.
  // With 3, "16:" ends at column 80 and its count moves down; with 2, "16:1" ends there and the
  // blank moves down.
  const WrapCase cases[] = {
      {"before a number", with_tens(0, {16, 17}),
       "Sparten 1:1 2:1 3:1 " + run_of_small + "16:1 \r\n17:1.\r\n"},
      {"before a count", with_tens(3, {16, 17}),
       "Sparten 1:10 2:10 3:10 " + run_of_small + "16:\r\n1 17:1.\r\n"},
      {"before a blank", with_tens(2, {16, 17}),
       "Sparten 1:10 2:10 3:1 " + run_of_small + "16:1\r\n 17:1.\r\n"},
  };
  for (const WrapCase& c : cases) {
    RunState state;
    Enter(state, c.Numbers);
    EXPECT_EQ(Table(state), "\r\n\r\n" + c.Expected) << c.Name;
  }
}

TEST(CategoryTableTest, LongTableRunsOverSeveralLines) {
  RunState state;
  for (int n = 1000001; n <= 1000016; ++n) EnterCategory(state.Categories, static_cast<float>(n));
  std::string line1 = "Sparten ", line2, line3;
  for (int n = 1000001; n <= 1000007; ++n) line1 += std::to_string(n) + ":1 ";
  for (int n = 1000008; n <= 1000015; ++n) line2 += std::to_string(n) + ":1 ";
  line3 = "1000016:1.";
  EXPECT_EQ(Table(state), "\r\n\r\n" + test_support::Lines({line1, line2, line3}));
}

TEST(CategoryTableTest, A301stDistinctNumberIsAnIndexFailure) {
  RunState state;
  for (int n = 1; n <= 300; ++n) EnterCategory(state.Categories, static_cast<float>(n));
  // A full table still accepts a number it already holds; only a new one needs a slot.
  EnterCategory(state.Categories, 300);
  std::optional<RunFailure> failure = FailureOf([&] { EnterCategory(state.Categories, 301); });
  ASSERT_TRUE(failure.has_value()) << "no failure";
  EXPECT_EQ(failure->Number, kFailIndex);
  EXPECT_EQ(failure->FailedOperation, kOpTableIndex);
  EXPECT_EQ(state.Categories.Entries, 300);
  EXPECT_EQ(state.Categories.Numbers[300], 300);
  EXPECT_EQ(state.Categories.BookCounts[300], 2);
  // The failed entry left the table usable: known numbers go on counting.
  EnterCategory(state.Categories, 1);
  EXPECT_EQ(state.Categories.BookCounts[1], 2);
}

}  // namespace
