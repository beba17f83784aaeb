/*
 * Checks a whole field for spreadsheet quoting without changing it and, only when it passes,
 * strips the quoting in place, so a field of another form is never half rewritten.
 */
#include "text/quoted_field.h"

namespace {

constexpr char kQuote = '"';

}  // namespace

bool IsSpreadsheetQuoted(std::string_view field) {
  if (field.size() < 2 || field.front() != kQuote || field.back() != kQuote) return false;
  std::string_view inner = field.substr(1, field.size() - 2);
  for (std::size_t at = inner.find(kQuote); at != std::string_view::npos; at = inner.find(kQuote, at + 2)) {
    if (at + 1 == inner.size() || inner[at + 1] != kQuote) return false;
  }
  return true;
}

bool ReadSpreadsheetQuoting(std::string& field) {
  if (!IsSpreadsheetQuoted(field)) return false;
  std::size_t kept = 0;
  // Writing never overtakes reading, so only bytes already read are overwritten.
  for (std::size_t at = 1; at + 1 < field.size(); ++at) {
    field[kept++] = field[at];
    if (field[at] == kQuote) ++at;  // the second of a pair
  }
  field.resize(kept);
  return true;
}
