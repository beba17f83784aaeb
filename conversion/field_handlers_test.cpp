/*
 * Runs the column handlers through whole rows: the tests end a header row's names, then the fields
 * of one or more data rows, and read the outcome from the RunState that both share. The header
 * must come first, since its names decide which handler a later field meets. Results show in three
 * places: the converted row in state.Loop.LineText, the values kept in state.Row, and the sums in
 * state.Totals and state.Categories. Tables drive the cases that differ only in their text; the
 * single tests cover column order, sums over several rows and fields that end the run.
 */
#include "conversion/field_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "conversion/byte_loop.h"
#include "conversion/conversion_sites.h"
#include "conversion/conversion_test_fixture.h"
#include "text/byte_text.h"

namespace {

// A header row naming the columns, then the first data row's fields, all
// ended through EndField. state.Loop.LineText holds the converted data row.
void ConvertRow(RunState& state, std::initializer_list<std::string_view> columns,
                std::initializer_list<std::string_view> fields) {
  EndFields(state, columns);
  StartDataRows(state);
  EndFields(state, fields);
}

struct SlotCase {
  std::string_view column;
  std::string_view field;
  std::string_view upload;  // the converted field with its TAB, "" when left out
  // A member pointer lets one table check different slots, so the same field can stand in several
  // rows, once for each slot it fills.
  std::string RowSlots::*slot;
  std::string_view slot_value;
};

class SlotCases : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotCases, RewritesTheFieldAndFillsItsSlot) {
  const SlotCase& c = GetParam();
  RunState state;
  // Set for the whole table, though only the Kurzinfo rows show it: a field that lacks the prefix
  // gets it in the upload, and the slot holds the text without it. "Gepflegt." lacks the prefix's
  // final blank, so it counts as a field without prefix.
  state.List.ExportConditionPrefix = "Gepflegt. ";
  ConvertRow(state, {c.column}, {c.field});
  EXPECT_EQ(state.Loop.LineText, c.upload);
  EXPECT_EQ(state.Row.*c.slot, c.slot_value);
}

// The weight rows fit a factor of 1.2 with the fraction dropped: 333 gives 399.6 and so 399. A
// minus sign is lost, and 0,5 is read only up to its comma. The weight in a condition loses its
// last two bytes, so "350 g" gives 350 but "350g" gives 35. The price slot takes a point for the
// comma, and 9999.99 when there is no comma. An ID field adds not even a TAB to the row, unless it
// reads ID itself in whatever letter case; then the TAB stays.
INSTANTIATE_TEST_SUITE_P(
    Columns, SlotCases,
    ::testing::Values(
        SlotCase{"Zustand", "2 - 350 g", "2\t", &RowSlots::Condition, "2"},
        SlotCase{"Zustand", "2 - 350 g", "2\t", &RowSlots::Weight, "350"},
        SlotCase{"Zustand", "2 - 350g", "2\t", &RowSlots::Weight, "35"},
        SlotCase{"Zustand", "  2  -  350 g", "2\t", &RowSlots::Weight, "350"},
        SlotCase{"Zustand", "Guter Zustand", "Guter Zustand\t", &RowSlots::Condition, ""},
        SlotCase{"Zustand", "   Guter Zustand", "Guter Zustand\t", &RowSlots::Weight, ""},
        // The code ends at the first blank, not at the dash.
        SlotCase{"Zustand", "Sehr gut - 400 g", "Sehr\t", &RowSlots::Weight, "gut - 400"},
        SlotCase{"Ihr Preis in Euro", "12,50", "12,50\t", &RowSlots::Price, "12.50"},
        SlotCase{"ihr preis in euro", "12.50", "12.50\t", &RowSlots::Price, "9999.99"},
        SlotCase{"IHR PREIS IN EURO", "1.234,50", "1.234,50\t", &RowSlots::Price, "1.234.50"},
        SlotCase{"Bestell-Nr", "  101 ", "101 \t", &RowSlots::OrderNumber, "101 "},
        SlotCase{"Gewicht in g", "350", "420\t", &RowSlots::Weight, "350"},
        SlotCase{"gewicht in g", "333", "399\t", &RowSlots::UploadWeightText, "399"},
        SlotCase{"Gewicht in g", "-5", "6\t", &RowSlots::UploadWeightText, "6"},
        SlotCase{"Gewicht in g", "schwer", "0\t", &RowSlots::UploadWeightText, "0"},
        SlotCase{"Gewicht in g", "0,5", "0\t", &RowSlots::Weight, "0,5"},
        SlotCase{"ID", "871", "", &RowSlots::BookId, "871"},
        SlotCase{"Id", " 871 ", "", &RowSlots::BookId, " 871 "},
        SlotCase{"ID", "ID", "\t", &RowSlots::BookId, "ID"},
        SlotCase{"id", "iD", "\t", &RowSlots::BookId, "iD"},
        SlotCase{"Kurzinfo", "Leichte Spuren", "Gepflegt. Leichte Spuren\t", &RowSlots::ShortInfo,
                 "Leichte Spuren"},
        SlotCase{"Kurzinfo", "Gepflegt. Leichte Spuren", "Gepflegt. Leichte Spuren\t",
                 &RowSlots::ShortInfo, "Leichte Spuren"},
        SlotCase{"Kurzinfo", "Gepflegt.", "Gepflegt. Gepflegt.\t", &RowSlots::ShortInfo, "Gepflegt."},
        SlotCase{"Autor", " Muster, Anna ", " Muster, Anna \t", &RowSlots::Author, " Muster, Anna "},
        SlotCase{"Titel", "Gedichte", "Gedichte\t", &RowSlots::Title, "Gedichte"},
        SlotCase{"Verlag", "Kleinverlag", "Kleinverlag\t", &RowSlots::Publisher, "Kleinverlag"},
        SlotCase{"Jahr", "1923", "1923\t", &RowSlots::Year, "1923"},
        SlotCase{"Ort", "Bremen", "Bremen\t", &RowSlots::Place, "Bremen"},
        SlotCase{"Einband", "Leinen", "Leinen\t", &RowSlots::Binding, "Leinen"},
        SlotCase{"Seiten", "212", "212\t", &RowSlots::Pages, "212"},
        SlotCase{"Bemerkung", "  frei  ", "  frei  \t", &RowSlots::Author, ""}));

struct SizeCase {
  std::string_view field;
  std::string_view upload;
  float volume;
  std::string_view weight;
};

class SizeCases : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeCases, CompletesTheSizeAndTakesItsVolume) {
  const SizeCase& c = GetParam();
  RunState state;
  // Starts above zero so that the sum below shows the volume being added, not assigned.
  state.Totals.VolumeAll = 1000;
  ConvertRow(state, {"Format"}, {c.field});
  EXPECT_EQ(state.Loop.LineText, std::string(c.upload) + "\t");
  EXPECT_EQ(state.Row.Format, c.upload);
  // Exact comparison works because the table's volumes, and their sums with 1000, are whole
  // numbers that a float holds without rounding.
  EXPECT_EQ(state.Row.Volume, c.volume);
  EXPECT_EQ(state.Totals.VolumeAll, 1000 + c.volume);
  EXPECT_EQ(state.Row.Weight, c.weight);
}

// Two separators make a size complete: it gets the missing part of " mm (BxHxT)", and a weight
// behind it moves to the slot. With one separator the text stays as read, blanks included, and the
// first number counts again as the third: 120 * 190 * 120 = 2736000. Each number is read up to the
// first character that does not fit, so 12,5x19x2 gives 12 * 19 * 2 = 456, and a missing number
// counts as 0.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeCases,
                         ::testing::Values(SizeCase{"120x190x20", "120x190x20 mm (BxHxT)", 456000, ""},
                                           SizeCase{"148x210x15 mm (BxHxT) - Gewicht: 350",
                                                    "148x210x15 mm (BxHxT)", 466200, "350"},
                                           SizeCase{"120x190x20mm", "120x190x20mm mm (BxHxT)", 456000, ""},
                                           SizeCase{"  120x190x20 mm", "120x190x20 mm (BxHxT)", 456000, ""},
                                           SizeCase{"120x190", "120x190", 2736000, ""},
                                           SizeCase{"  120x190", "  120x190", 2736000, ""},
                                           SizeCase{"A5", "A5", 0, ""},
                                           // Only the small letter separates.
                                           SizeCase{"120X190X20", "120X190X20", 0, ""},
                                           SizeCase{"12,5x19x2", "12,5x19x2 mm (BxHxT)", 456, ""},
                                           SizeCase{"x190x20", "x190x20 mm (BxHxT)", 0, ""}));

TEST(SizeHandler, VolumeIsTheProductOfThe32BitNumbersRoundedOnce) {
  RunState state;
  // 16777217 is held as 16777216; the product 16777216 * 3 * 1 is exact.
  ConvertRow(state, {"Format"}, {"16777217x3x1"});
  // A first number kept in full would give 50331651, which rounds to 50331652 as a float, so this
  // value tells the two ways apart.
  EXPECT_EQ(state.Row.Volume, 50331648.0f);
  EXPECT_EQ(state.Totals.VolumeAll, 50331648.0f);
}

TEST(ConditionHandler, LoneGramLetterCannotLoseTwoBytes) {
  RunState state;
  EndFields(state, {"Zustand"});
  StartDataRows(state);
  // Behind the code and the dash only "g" is left, one byte, while the cut takes two. The header
  // was ended outside the lambda, so a failure caught here comes from the data field.
  std::optional<RunFailure> failure = FailureOf([&] { EndFields(state, {"2 - g"}); });
  // Stops the test here when nothing failed, since the lines below read through the optional.
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpCutText);
  EXPECT_EQ(failure->CallSite, kSiteConditionWeightCut);
}

// Fields are handled from left to right: the empty weight field finds the 350 of Zustand and
// uploads 350 * 1.2 = 420. The 900 from Format comes later, so it replaces the slot but leaves the
// upload text alone.
TEST(WeightHandler, EmptyFieldTakesTheWeightOfAnEarlierColumnOnly) {
  RunState state;
  ConvertRow(state, {"Zustand", "Gewicht in g", "Format"},
             {"2 - 350 g", "", "1x1x1 mm (BxHxT) - Gewicht: 900"});
  EXPECT_EQ(state.Loop.LineText, "2\t420\t1x1x1 mm (BxHxT)\t");
  EXPECT_EQ(state.Row.Weight, "900");
  EXPECT_EQ(state.Row.UploadWeightText, "420");
}

TEST(WeightHandler, EmptyFieldWithoutEarlierWeightGivesZero) {
  RunState state;
  ConvertRow(state, {"Gewicht in g"}, {""});
  EXPECT_EQ(state.Loop.LineText, "0\t");
  EXPECT_EQ(state.Row.Weight, "");
}

// Only a field of zero length falls back on an earlier weight. Two blanks count as a value: they
// overwrite the 900 and convert to 0.
TEST(WeightHandler, BlankButNotEmptyFieldReplacesAnEarlierWeight) {
  RunState state;
  ConvertRow(state, {"Format", "Gewicht in g"}, {"1x1x1 mm (BxHxT) - Gewicht: 900", "  "});
  EXPECT_EQ(state.Row.Weight, "  ");
  EXPECT_EQ(state.Loop.LineText, "1x1x1 mm (BxHxT)\t0\t");
}

TEST(CategoryHandler, CountsEveryHandledFieldUnderItsNumber) {
  RunState state;
  EndFields(state, {"Sparten-Nr."});
  for (std::string_view field : {"12", "7", "12.0", "ohne Nummer"}) {
    // Each field needs a row of its own, or it would fall under a second column that the header
    // does not name.
    StartDataRows(state);
    EndFields(state, {field});
    EXPECT_EQ(state.Loop.LineText, std::string(field) + "\t");
  }
  EXPECT_EQ(state.Totals.CountAll, 4);
  // Entries are kept from index 1 in the order of their first appearance. "12" and "12.0" share
  // the number 12, and text without a number counts under 0, so four fields make three entries.
  ASSERT_EQ(state.Categories.Entries, 3);
  EXPECT_EQ(state.Categories.Numbers[1], 12);
  EXPECT_EQ(state.Categories.BookCounts[1], 2);
  EXPECT_EQ(state.Categories.Numbers[2], 7);
  EXPECT_EQ(state.Categories.BookCounts[2], 1);
  EXPECT_EQ(state.Categories.Numbers[3], 0);
  EXPECT_EQ(state.Categories.BookCounts[3], 1);
}

TEST(ShortInfoHandler, EmptyPrefixLeavesTheFieldAsRead) {
  RunState state;
  ConvertRow(state, {"Kurzinfo"}, {" wie neu"});
  EXPECT_EQ(state.Loop.LineText, " wie neu\t");
  EXPECT_EQ(state.Row.ShortInfo, " wie neu");
}

TEST(ShortInfoHandler, PrefixThatMakesTheFieldTooLongEndsTheRun) {
  RunState state;
  state.List.ExportConditionPrefix = "Gepflegt. ";
  EndFields(state, {"Kurzinfo"});
  StartDataRows(state);
  // The field with its prefix and its TAB just fits into the row.
  std::string field(kMaxTextLength - state.List.ExportConditionPrefix.size() - 1, 'a');
  // The limit itself is still allowed: prefix, field and TAB together come to exactly
  // kMaxTextLength bytes.
  EndFields(state, {field});
  EXPECT_EQ(state.Loop.LineText.size(), kMaxTextLength);

  StartDataRows(state);
  // Two more bytes are needed to fail at the prefix: with one, prefix and field would just reach
  // the limit and only the TAB would exceed it.
  field.append("aa");
  std::optional<RunFailure> failure = FailureOf([&] { EndFields(state, {field}); });
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->Number, kFailIllegalCall);
  EXPECT_EQ(failure->FailedOperation, kOpTextLimit);
  EXPECT_EQ(failure->CallSite, kSiteShortInfoPrefix);
}

TEST(ColumnHandlers, TwoColumnsOfOneRoleBothRunAndTheLaterWins) {
  RunState state;
  ConvertRow(state, {"Autor", "Sparten-Nr.", "autor", "SPARTEN-NR."}, {"Erste", "3", "Zweite", "4"});
  EXPECT_EQ(state.Row.Author, "Zweite");
  // Both category columns count, so a single row raises the total by two.
  EXPECT_EQ(state.Totals.CountAll, 2);
}

}  // namespace
