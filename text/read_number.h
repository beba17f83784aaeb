#ifndef TOMEDESK_TEXT_READ_NUMBER_H_
#define TOMEDESK_TEXT_READ_NUMBER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/failure.h"

// The number at the front of a text, as a 64-bit value; whatever follows
// it is ignored, and a text that does not begin with a number reads as 0.
// Blanks, TAB, CR and LF are skipped before and inside a decimal number.
//   ReadNumber("350 g") -> 350 ; ReadNumber("12,50") -> 12
//   ReadNumber("1.234.50") -> 1.234 ; ReadNumber("3 Exemplare") -> 3
//   ReadNumber("&HFFFF") -> -1 ; ReadNumber("1 234") -> 1234
// A number without an answer (beyond the 64-bit range, a "%" or "&" type
// mark it does not satisfy, a base-16/8 number of more than 32 bits) ends
// the run with failure 6, raised at the caller's site.
double ReadNumber(std::string_view text, Site site);

// Why a number has no answer.
enum class NumberFault {
  kNone,
  kRange,     // beyond the 64-bit range, or a base-16/8 number of more than 32 bits
  kExponent,  // its exponent takes it beyond the 64-bit range: "1001D350"
  kTypeMark,  // a "%" or "&" after it that asks for what it is not: "100150%"
};

// A "%" after the digits asks for a whole number in this range, an "&" for
// one in the second; either without point or exponent.
constexpr std::int64_t kPercentLowest = -32768, kPercentHighest = 32767;
constexpr std::int64_t kAmpersandLowest = -2147483648LL, kAmpersandHighest = 2147483647;

// How ReadNumber reads a text: the bytes it takes, where the exponent's
// letter stands, and why it fails, if it does.
struct NumberReading {
  double Value = 0;  // 0 for a fault
  NumberFault Fault = NumberFault::kNone;
  std::size_t Start = 0;                         // the first byte after the leading blanks
  std::size_t ExponentMark = std::string::npos;  // the D or E, when one was read
  std::size_t End = 0;                           // past the last byte read, a type mark included
  char TypeMark = 0;                             // '%' or '&' when one was read
};

// ReadNumber's reading of text, without failing: the same scan, so that
// what it tells of a text is what ReadNumber did with it.
//   ReadNumberReading("1001\t50%\t350").Fault -> kTypeMark, End 8
NumberReading ReadNumberReading(std::string_view text);

// The bytes from..to of a number's text as the reading takes them, without
// the blanks it skips: ("1001\t50%\t350", 0, 8) -> "100150%".
std::string WithoutBlanks(std::string_view text, std::size_t from, std::size_t to);

#endif  // TOMEDESK_TEXT_READ_NUMBER_H_
