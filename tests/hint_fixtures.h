#ifndef TOMEDESK_TESTS_HINT_FIXTURES_H_
#define TOMEDESK_TESTS_HINT_FIXTURES_H_

#include <string>

// The run that the hint tests vary: settings that name the list and a user
// ID, and an export of one book whose category column is there but left
// empty, so that the category table stays empty (the console ends with
// "Sparten ") and no hint asks for the column.
namespace hint_fixtures {

inline const std::string kSettings = "datei=liste.txt\r\nuser=77\r\n";
inline const std::string kHeader =
    "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n";
inline const std::string kBook = kHeader + "1\tAb\tEins\t300\t5,00\t91\t\r\n";

}  // namespace hint_fixtures

#endif  // TOMEDESK_TESTS_HINT_FIXTURES_H_
