/*
 * Checks the route from a column's header name to the treatment of the fields below it. Rows are
 * fed field by field through EndFields, where RowNumber decides between header and data, and the
 * tests compare the column table, the row slots and LineText. The header row goes in first,
 * because data fields take their role from it; StartDataRows then resets the field count but keeps
 * the column table.
 */
#include "conversion/column_roles.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "conversion/byte_loop.h"
#include "conversion/conversion_sites.h"
#include "conversion/conversion_test_fixture.h"

namespace {

struct RoleCase {
  std::string_view header;
  ColumnRole role;
};

class RoleCases : public ::testing::TestWithParam<RoleCase> {};

TEST_P(RoleCases, KnowsTheColumnByItsWholeLowerCasedName) {
  EXPECT_EQ(RoleOfColumn(GetParam().header), GetParam().role);
}

// Letter case is ignored, but a blank at either end, an extra ending or a wrong dot makes the name
// unknown: "Bestell-Nr" has a role, "Bestell-Nr." has none.
INSTANTIATE_TEST_SUITE_P(
    Headers, RoleCases,
    ::testing::Values(RoleCase{"Zustand", ColumnRole::kCondition}, RoleCase{"Format", ColumnRole::kFormat},
                      RoleCase{"Sparten-Nr.", ColumnRole::kCategory},
                      RoleCase{"Ihr Preis in Euro", ColumnRole::kPrice},
                      RoleCase{"Bestell-Nr", ColumnRole::kOrderNumber},
                      RoleCase{"Gewicht in g", ColumnRole::kWeight}, RoleCase{"ID", ColumnRole::kBookId},
                      RoleCase{"Autor", ColumnRole::kAuthor}, RoleCase{"Verlag", ColumnRole::kPublisher},
                      RoleCase{"Jahr", ColumnRole::kYear}, RoleCase{"Ort", ColumnRole::kPlace},
                      RoleCase{"Einband", ColumnRole::kBinding}, RoleCase{"Kurzinfo", ColumnRole::kShortInfo},
                      RoleCase{"Seiten", ColumnRole::kPages}, RoleCase{"Titel", ColumnRole::kTitle},
                      RoleCase{"aUtOr", ColumnRole::kAuthor}, RoleCase{"AUTOR", ColumnRole::kAuthor},
                      RoleCase{"iD", ColumnRole::kBookId}, RoleCase{" Autor", ColumnRole::kNone},
                      RoleCase{"Autor ", ColumnRole::kNone}, RoleCase{"Autoren", ColumnRole::kNone},
                      RoleCase{"Sparten-Nr", ColumnRole::kNone}, RoleCase{"Bestell-Nr.", ColumnRole::kNone},
                      RoleCase{"", ColumnRole::kNone}));

TEST(HeaderField, StoresTheNameAsReadWithItsRole) {
  RunState state;
  EndFields(state, {" Autor", "TITEL", "Bemerkung"});
  EXPECT_EQ(state.Columns.Names[1], " Autor");
  EXPECT_EQ(state.Columns.Names[2], "TITEL");
  EXPECT_EQ(state.Columns.Roles[1], ColumnRole::kNone);
  EXPECT_EQ(state.Columns.Roles[2], ColumnRole::kTitle);
  EXPECT_EQ(state.Columns.Roles[3], ColumnRole::kNone);
  EXPECT_EQ(state.Loop.LineText, " Autor\tTITEL\tBemerkung\t");
}

// The dropped column still counts: "iD" fills slot 2, although LineText holds just the two other
// names.
TEST(HeaderField, LeavesTheIdColumnOutOfTheHeaderRow) {
  RunState state;
  EndFields(state, {"Autor", "iD", "Titel"});
  EXPECT_EQ(state.Columns.Names[2], "iD");
  EXPECT_EQ(state.Columns.Roles[2], ColumnRole::kBookId);
  EXPECT_EQ(state.Loop.LineText, "Autor\tTitel\t");
  EXPECT_FALSE(state.Loop.DropField);
}

TEST(HeaderField, LaterHeaderOverwritesOnlyItsOwnColumns) {
  RunState state;
  EndFields(state, {"Autor", "Titel", "Verlag"});
  StartDataRows(state);
  // Row 0 turns the next fields into header names again; the call above has set the field count
  // back to 0, so "Titel" lands in column 1.
  state.Loop.RowNumber = 0;
  EndFields(state, {"Titel"});
  EXPECT_EQ(state.Columns.Roles[1], ColumnRole::kTitle);
  EXPECT_EQ(state.Columns.Roles[2], ColumnRole::kTitle);
  EXPECT_EQ(state.Columns.Roles[3], ColumnRole::kPublisher);

  // A data row longer than this header uses the names left behind it.
  StartDataRows(state);
  // Columns 1 and 2 now both have the title role, so the later field overwrites "Erster".
  EndFields(state, {"Erster", "Zweiter", "Kleinverlag"});
  EXPECT_EQ(state.Row.Title, "Zweiter");
  EXPECT_EQ(state.Row.Publisher, "Kleinverlag");
}

// A row of count fields, "f1" to "fN".
std::vector<std::string> NumberedFields(int count) {
  std::vector<std::string> fields;
  for (int n = 1; n <= count; ++n) fields.push_back("f" + std::to_string(n));
  return fields;
}

// EndFields does not reset FieldNumber, so one call per field continues the same row.
void EndEach(RunState& state, const std::vector<std::string>& fields) {
  for (const std::string& field : fields) EndFields(state, {field});
}

// Fields count from 1, so fifty of them fill slots 1 to 50 and index 51 is refused. Header and
// data rows report different limit sites, so both paths run.
TEST(ColumnTable, HoldsFiftyColumnsAndStopsAtTheFiftyFirst) {
  struct Case {
    bool data_row;
    Site site;
  };
  for (Case c : {Case{false, kSiteHeaderColumnLimit}, Case{true, kSiteDataColumnLimit}}) {
    SCOPED_TRACE(c.data_row ? "data row" : "header row");
    RunState state;
    if (c.data_row) {
      // One named column is enough, because DataField checks the limit before it looks up the
      // role.
      EndFields(state, {"Autor"});
      StartDataRows(state);
    }
    std::vector<std::string> fields = NumberedFields(50);
    EndEach(state, fields);
    EXPECT_EQ(state.Loop.FieldNumber, 50);
    std::optional<RunFailure> failure = FailureOf([&] { EndFields(state, {"f51"}); });
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Number, kFailIndex);
    EXPECT_EQ(failure->FailedOperation, kOpTableIndex);
    EXPECT_EQ(failure->CallSite, c.site);
  }
}

// The upload text is what follows the condition's "2" and TAB in LineText, including the field's
// own TAB; it is empty where the field is dropped.
struct BlankCase {
  std::string_view column;
  std::string_view field;
  std::string_view upload;
};

class BlankFieldCases : public ::testing::TestWithParam<BlankCase> {};

// Blank data fields reach a handler only under the two exact names.
TEST_P(BlankFieldCases, BlankFieldIsHandledOnlyUnderTheExactName) {
  const BlankCase& c = GetParam();
  RunState state;
  // With this prefix set, a blank "Kurzinfo" that reached its handler would show up as "Gepflegt.
  // " in the line.
  state.List.ExportConditionPrefix = "Gepflegt. ";
  EndFields(state, {"Zustand", c.column});
  StartDataRows(state);
  // The condition field leaves 350 in the weight slot, from which a blank "Gewicht in g" gets 350
  // * 1.2 = 420.
  EndFields(state, {"2 - 350 g", c.field});
  EXPECT_EQ(state.Loop.LineText, "2\t" + std::string(c.upload));
}

INSTANTIATE_TEST_SUITE_P(
    Columns, BlankFieldCases,
    ::testing::Values(BlankCase{"ID", "", ""}, BlankCase{"ID", "  ", ""}, BlankCase{"id", "", "\t"},
                      BlankCase{"Id", "  ", "  \t"}, BlankCase{"Gewicht in g", "", "420\t"},
                      BlankCase{"gewicht in g", "", "\t"}, BlankCase{"GEWICHT IN G", "  ", "  \t"},
                      BlankCase{"Kurzinfo", " ", " \t"}, BlankCase{"Bestell-Nr", "  ", "  \t"}));

// The author handler would store the three blanks as they are, so an empty slot shows that it was
// skipped.
TEST(DataField, ABlankAuthorFieldLeavesTheSlotEmpty) {
  RunState state;
  EndFields(state, {"Autor"});
  StartDataRows(state);
  EndFields(state, {"   "});
  EXPECT_EQ(state.Row.Author, "");
}

}  // namespace
