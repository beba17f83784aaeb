#include "text/read_number.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

// More than the 767 significant digits that can separate two neighbouring
// doubles; a nonzero digit beyond them only needs to be known to exist.
constexpr int kKeptDigits = 800;
constexpr std::int64_t kExponentCap = 1000000000;  // far past any double

// Up to 15 digits are a whole number below 2^53, and 10^22 is the largest
// power of ten that a double holds exactly: with both exact, one multiply or
// divide gives the correctly rounded result. Most numbers of an export are
// such: they take that branch and never the conversion of the digit text.
constexpr int kExactDigits = 15;
constexpr int kExactScale = 22;
constexpr double kExactPowersOfTen[kExactScale + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The byte at i, or NUL past the end (which no rule takes for anything).
char ByteAt(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
  while (i < text.size() && IsBlankByte(text[i])) ++i;
  return i;
}

// A decimal number as written: value = 0.digits * 10^(PointShift + Exponent).
// The first kExactDigits significant digits are Whole; most numbers have no
// more. The digits after them go into a digit text of the reader's, at
// their places: this record stays small enough to live in registers.
struct DecimalText {
  bool Negative = false;
  bool AnyDigit = false;
  bool Point = false;
  bool ExponentMark = false;
  bool Sticky = false;  // a nonzero digit beyond the kept ones
  int Kept = 0;         // significant digits, leading zeros left out
  std::int64_t PointShift = 0;
  std::int64_t Exponent = 0;
  std::int64_t Whole = 0;
};

// The digit text: kept digits, a sticky digit, "e" and an exponent.
using DigitText = char[kKeptDigits + 32];

// The exponent after its mark, from text[i] on; i ends at the byte after it.
std::int64_t ScanExponent(std::string_view text, std::size_t& i) {
  i = SkipBlanks(text, i);
  bool negative = false;
  if (ByteAt(text, i) == '+' || ByteAt(text, i) == '-') {
    negative = ByteAt(text, i) == '-';
    ++i;
  }
  std::int64_t value = 0;
  for (;; ++i) {
    char c = ByteAt(text, i);
    if (IsDigit(c)) {
      value = value * 10 + (c - '0');
      if (value > kExponentCap) value = kExponentCap;
    } else if (!IsBlankByte(c)) {
      break;
    }
  }
  return negative ? -value : value;
}

// The decimal number from text[i] on: sign, digits with one point, blanks
// skipped, then an exponent. i ends at the byte after it, which is no blank.
// mark_at is set to where the exponent's letter stands, when there is one.
DecimalText ScanDecimal(std::string_view text, std::size_t& i, DigitText& digits, std::size_t& mark_at) {
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool point = false, zero = false, sticky = false;
  std::int64_t point_shift = 0;
  // Leading zeros: they only move the point.
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '0') {
      zero = true;
      if (point) --point_shift;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!IsBlankByte(c)) {
      break;
    }
  }
  // The significant digits, from the first that is not 0.
  int kept = 0;
  std::int64_t whole = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      if (!point) ++point_shift;
      if (kept < kExactDigits) {
        whole = whole * 10 + (c - '0');
        ++kept;
      } else if (kept < kKeptDigits) {
        digits[kept++] = c;
      } else if (c != '0') {
        sticky = true;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else if (!IsBlankByte(c)) {
      break;
    }
  }
  DecimalText number{negative, zero || kept > 0, point, false, sticky, kept, point_shift, 0, whole};
  char mark = ByteAt(text, i);
  if (mark == 'E' || mark == 'e' || mark == 'D' || mark == 'd') {
    number.ExponentMark = true;
    mark_at = i;
    number.Exponent = ScanExponent(text, ++i);
  }
  return number;
}

// The value of the digits when the exact branch covers them.
bool ExactDecimalValue(const DecimalText& number, double& value) {
  if (number.Kept > kExactDigits) return false;
  std::int64_t scale = number.PointShift + number.Exponent - number.Kept;
  if (scale < -kExactScale || scale > kExactScale) return false;
  auto mantissa = static_cast<double>(number.Whole);
  value = scale >= 0 ? mantissa * kExactPowersOfTen[scale] : mantissa / kExactPowersOfTen[-scale];
  return true;
}

// What a reading gives a number beyond the double range: no value at all.
constexpr double kNoAnswer = std::numeric_limits<double>::quiet_NaN();
bool IsNoAnswer(double value) { return value != value; }

// The nearest double of digits that the exact branch does not cover;
// beyond the double range there is no answer, below it gives 0. Out of
// line, so that the rare case stays out of the reader's common path.
[[gnu::noinline]] double NearestDecimalValue(DecimalText number, DigitText& text) {
  std::int64_t magnitude = number.PointShift + number.Exponent;  // value is below 10^magnitude
  if (magnitude > 400) return kNoAnswer;
  if (magnitude < -400) return 0.0;
  // Whole has the first digits, one for each up to kExactDigits.
  std::to_chars(text, text + kExactDigits, number.Whole);
  int length = number.Kept;
  if (number.Sticky) text[length++] = '1';
  std::int64_t exponent = magnitude - length;
  text[length++] = 'e';
  char* end = std::to_chars(text + length, text + sizeof text, exponent).ptr;
  double value = 0;
  auto result = std::from_chars(text, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    return magnitude > 0 ? kNoAnswer : 0.0;
  }
  if (value == 0) return 0.0;
  return number.Negative ? -value : value;
}

// The nearest double of the digits; beyond the double range there is no
// answer, below it gives 0.
double DecimalValue(const DecimalText& number, DigitText& digits) {
  if (number.Kept == 0) return 0.0;
  // The first kept digit is not 0, so an exact value is not 0 either.
  if (double exact; ExactDecimalValue(number, exact)) return number.Negative ? -exact : exact;
  return NearestDecimalValue(number, digits);
}

bool IsTypeMark(char c) { return c == '%' || c == '&'; }

// After the number: "#" and "!" change nothing, "%" asks for a whole
// 16-bit number written without point or exponent, "&" for a 32-bit one.
// The mark is read from i on, and the reading ends past it.
void ReadTypeMark(std::string_view text, std::size_t i, bool digits_only, NumberReading& reading) {
  std::size_t at = SkipBlanks(text, i);
  char mark = ByteAt(text, at);
  if (!IsTypeMark(mark)) return;
  reading.TypeMark = mark;
  reading.End = at + 1;
  double value = reading.Value;
  bool satisfied = mark == '%' ? value >= kPercentLowest && value <= kPercentHighest
                               : value >= static_cast<double>(kAmpersandLowest) &&
                                     value <= static_cast<double>(kAmpersandHighest);
  if (!(digits_only && satisfied)) reading.Fault = NumberFault::kTypeMark;
}

int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// "&H" hexadecimal, "&O" or "&" octal: 16 bits read as a signed 16-bit
// number (&HFFFF is -1), more as a signed 32-bit one, more than 32 has no
// answer; the reading still takes all its digits.
[[gnu::noinline]] NumberReading ReadBaseNumber(std::string_view text, std::size_t i) {
  NumberReading reading;
  reading.Start = i;
  ++i;  // the "&"
  int base = 8;
  char prefix = ByteAt(text, i);
  if (prefix == 'H' || prefix == 'h') base = 16;
  if (base == 16 || prefix == 'O' || prefix == 'o') ++i;
  std::uint64_t value = 0;
  bool any_digit = false, beyond = false;
  for (int digit; (digit = DigitValue(ByteAt(text, i), base)) >= 0; ++i) {
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) {
      beyond = true;
      value = 0;
    }
    any_digit = true;
  }
  reading.End = i;
  if (beyond) {
    reading.Fault = NumberFault::kRange;
    return reading;
  }
  if (!any_digit) return reading;
  std::int64_t number = static_cast<std::int64_t>(value);
  if (value <= 0xFFFFu) {
    if (number > 0x7FFF) number -= 0x10000;
  } else if (number > 0x7FFFFFFF) {
    number -= std::int64_t{1} << 32;
  }
  reading.Value = static_cast<double>(number);
  ReadTypeMark(text, i, true, reading);
  if (reading.Fault != NumberFault::kNone) reading.Value = 0;
  return reading;
}

// The one reading of a number's text; Value is 0 when there is a fault.
[[gnu::always_inline]] inline NumberReading Read(std::string_view text) {
  std::size_t i = SkipBlanks(text, 0);
  if (ByteAt(text, i) == '&') return ReadBaseNumber(text, i);
  NumberReading reading;
  reading.Start = i;
  DigitText digits;
  DecimalText number = ScanDecimal(text, i, digits, reading.ExponentMark);
  reading.End = i;
  if (!number.AnyDigit) return reading;
  reading.Value = DecimalValue(number, digits);
  if (IsNoAnswer(reading.Value)) {
    reading.Value = 0;
    reading.Fault = number.ExponentMark ? NumberFault::kExponent : NumberFault::kRange;
  } else if (IsTypeMark(ByteAt(text, i))) {
    // The scan ends on a byte that is no blank: most numbers end without a
    // mark there.
    ReadTypeMark(text, i, !number.Point && !number.ExponentMark, reading);
    if (reading.Fault != NumberFault::kNone) reading.Value = 0;
  }
  return reading;
}

}  // namespace

double ReadNumber(std::string_view text, Site site) {
  NumberReading reading = Read(text);
  if (reading.Fault != NumberFault::kNone) [[unlikely]] {
    Fail(kFailOverflow, kOpReadNumber, site);
  }
  return reading.Value;
}

NumberReading ReadNumberReading(std::string_view text) { return Read(text); }

std::string WithoutBlanks(std::string_view text, std::size_t from, std::size_t to) {
  std::string bytes;
  for (std::size_t i = from; i < to && i < text.size(); ++i) {
    if (!IsBlankByte(text[i])) bytes.push_back(text[i]);
  }
  return bytes;
}
