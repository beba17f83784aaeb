#ifndef TOMEDESK_STATE_RUN_CONSTANTS_H_
#define TOMEDESK_STATE_RUN_CONSTANTS_H_

#include <array>
#include <string_view>

// The run constants: the same in every run, so they are fixed at compile
// time rather than set when a run starts.

// ProgramVersion, as the banner, the index page's footer and "--version"
// show it; the build takes its project version from here too.
constexpr std::string_view kProgramVersion = "1.22";

// QuoteChar, the double quote around every attribute value of the pages' HTML.
constexpr std::string_view kQuoteChar = "\"";

// ConditionNames, the words of the condition numbers 0 to 4 in the link
// list; there is no name beyond 4.
constexpr std::array<std::string_view, 5> kConditionNames = {"", "Fast wie neu", "Guter Zustand",
                                                             "Zufriedenstellend", "Abgenutzt"};

// The texts of an export that the conversion reacts to, each written once
// here for the conversion and the hints alike.
// A field that reads this in any letter case, between blanks, marks its
// row sold.
constexpr std::string_view kSoldMark = "verkauft";
// A field that reads this in any letter case is written empty.
constexpr std::string_view kIdMark = "id";
// The two column names compared in exactly this letter case where a blank
// field is read.
constexpr std::string_view kExactIdName = "ID";
constexpr std::string_view kExactWeightName = "Gewicht in g";
// A row holding this text, in exactly this letter case, is a header row
// that the upload file does not get.
constexpr std::string_view kPriceHeading = "Ihr Preis in Euro";

// What stands between a condition code and its weight in "Zustand"
// ("2 - 350 g"): a hyphen between blanks.
constexpr std::string_view kConditionWeightDash = " - ";

#endif  // TOMEDESK_STATE_RUN_CONSTANTS_H_
