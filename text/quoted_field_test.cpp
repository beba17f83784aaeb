#include "text/quoted_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct QuotingCase {
  std::string field;
  std::string read;  // the text the field stands for
  bool quoted;
};

// Each field form, and what is read from it.
TEST(SpreadsheetQuotingTest, ReadsTheCellsTextOrTheFieldAsItStands) {
  const QuotingCase cases[] = {
      // Excel's and Calc's quoting of a cell with a quotation mark or a comma.
      {"\"Das \"\"große\"\" Buch\"", "Das \"große\" Buch", true},
      {"\"Muster, Anna\"", "Muster, Anna", true},
      {"\"Autor\"", "Autor", true},
      // A cell whose whole text is a quotation keeps its quotation marks.
      {"\"\"\"Faust\"\"\"", "\"Faust\"", true},
      {"\"\"", "", true},
      {"\"\"\"\"", "\"", true},
      {"\"a\0\x84\"\"b\"\"\""s, "a\0\x84\"b\""s, true},
      // Not a spreadsheet's quoting: read as it stands.
      {"\"Der \"große\" Atlas\"", "\"Der \"große\" Atlas\"", false},
      {"\"a\0\x84\"b\"\"\""s, "\"a\0\x84\"b\"\"\""s, false},
      {"\"Muster", "\"Muster", false},
      {"Muster\"", "Muster\"", false},
      {"\"", "\"", false},
      {"\"\"\"", "\"\"\"", false},
      {"\"a\"\"\"\"", "\"a\"\"\"\"", false},
      {" \"Autor\"", " \"Autor\"", false},
      {"\"Autor\" ", "\"Autor\" ", false},
      {"Das \"\"große\"\" Buch", "Das \"\"große\"\" Buch", false},
      {"", "", false},
  };
  for (const QuotingCase& c : cases) {
    std::string field = c.field;
    EXPECT_EQ(IsSpreadsheetQuoted(c.field), c.quoted) << c.field;
    EXPECT_EQ(ReadSpreadsheetQuoting(field), c.quoted) << c.field;
    EXPECT_EQ(field, c.read) << c.field;
  }
}

}  // namespace
