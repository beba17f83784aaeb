#ifndef TOMEDESK_TEXT_QUOTED_FIELD_H_
#define TOMEDESK_TEXT_QUOTED_FIELD_H_

#include <string>
#include <string_view>

// A field as a spreadsheet writes a cell in its text delimiter: two bytes
// or more, a quotation mark at each end, and every quotation mark between
// them doubled.
//   IsSpreadsheetQuoted("\"Das \"\"große\"\" Buch\"") -> true
//   IsSpreadsheetQuoted("\"\"")                       -> true (an empty cell)
//   IsSpreadsheetQuoted("\"Der \"große\" Atlas\"")    -> false
//   IsSpreadsheetQuoted("\"Muster")                   -> false
bool IsSpreadsheetQuoted(std::string_view field);

// Reads a field of that form as the cell's text, in place: the outer
// quotation marks go and each pair between them is one quotation mark.
// A field of any other form stays as it is; false then.
//   "\"Das \"\"große\"\" Buch\"" -> "Das \"große\" Buch"
bool ReadSpreadsheetQuoting(std::string& field);

#endif  // TOMEDESK_TEXT_QUOTED_FIELD_H_
