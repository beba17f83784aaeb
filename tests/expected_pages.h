#ifndef TOMEDESK_TESTS_EXPECTED_PAGES_H_
#define TOMEDESK_TESTS_EXPECTED_PAGES_H_

#include <string>

#include "tests/test_files.h"

// The fixed lines of the page files, byte for byte, as the tests of the
// page writers and of whole runs expect them.

namespace expected_pages {

// "bookindx.htm" before its first entry.
inline const std::string kIndexHeader = test_files::Lines({
    "<p align=justify>Sie finden auf dieser Seite einen Kurzzugriff",
    "&uuml;ber die Bestellnummer",
    "(<b><small>danach sortiert und mit Klick darauf bestellbar</small></b>)",
    "auf meine bei",
    "<a href=\"http://partner.klicknetz.example/click.asp?ref=48213&site=5127&type=text&tnb=1\" "
    "target=\"_blank\">folioplatz.example</a> angebotenen B&uuml;cher.<p>",
    "<p align=justify>Alternativ k&ouml;nnen Sie auch einen Blick in",
    "die bebilderte <a href=\"http://www.tomedesk.example/booklink.html\">Tabelle</a>",
    "werfen. Der Aufruf der Tabelle dauert aber sehr lange!</p>",
});

// "bookindx.htm" after its last entry, for version 1.22.
inline const std::string kIndexFooter = test_files::Lines({
    "<p align=justify><font size=1>Diese Tabelle wurde mit <a "
    "href=\"http://www.tomedesk.example/software/tomedes.html\">TomeDesk</a> 1.22 erzeugt.</p>",
});

// The first line of "booklink.lin", without its CR LF.
inline const std::string kLinkListTitle =
    "Meine B&uuml;cher bei <a href=\"http://partner.klicknetz.example/click.asp?ref=48213"
    "&site=5127&type=text&tnb=1\" target=\"_blank\">www.folioplatz.example</a>:";

}  // namespace expected_pages

#endif  // TOMEDESK_TESTS_EXPECTED_PAGES_H_
