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

// What stands between a condition code and its weight in "Zustand"
// ("2 - 350 g"): a hyphen between blanks.
constexpr std::string_view kConditionWeightDash = " - ";

#endif  // TOMEDESK_STATE_RUN_CONSTANTS_H_
