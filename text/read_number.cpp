#include "text/read_number.h"

#include <charconv>
#include <cstdint>
#include <cstring>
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

struct Cursor {
  std::string_view Text;
  std::size_t Position = 0;

  char Peek() const { return Position < Text.size() ? Text[Position] : '\0'; }
  void SkipBlanks() {
    while (Position < Text.size() && IsBlankByte(Text[Position])) ++Position;
  }
};

// A decimal number as written: value = 0.Digits * 10^(PointShift + Exponent).
struct DecimalText {
  bool Negative = false;
  bool AnyDigit = false;
  bool Point = false;
  bool ExponentMark = false;
  bool Sticky = false;  // a nonzero digit beyond the kept ones
  int Kept = 0;         // significant digits, leading zeros left out
  std::int64_t Whole = 0;  // the first kExactDigits of them as a whole number
  std::int64_t PointShift = 0;
  std::int64_t Exponent = 0;
  char Digits[kKeptDigits + 1];
};

void AddMantissaDigit(DecimalText& number, char digit) {
  number.AnyDigit = true;
  bool started = number.Kept > 0;
  if (!started && digit == '0') {
    if (number.Point) --number.PointShift;
    return;
  }
  if (!number.Point) ++number.PointShift;
  if (number.Kept < kKeptDigits) {
    if (number.Kept < kExactDigits) number.Whole = number.Whole * 10 + (digit - '0');
    number.Digits[number.Kept++] = digit;
  } else if (digit != '0') {
    number.Sticky = true;
  }
}

void ScanExponent(Cursor& cursor, DecimalText& number) {
  cursor.SkipBlanks();
  bool negative = false;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    negative = cursor.Peek() == '-';
    ++cursor.Position;
  }
  std::int64_t value = 0;
  for (;; ++cursor.Position) {
    char c = cursor.Peek();
    if (IsDigit(c)) {
      value = value * 10 + (c - '0');
      if (value > kExponentCap) value = kExponentCap;
    } else if (!IsBlankByte(c)) {
      break;
    }
  }
  number.Exponent = negative ? -value : value;
}

DecimalText ScanDecimal(Cursor& cursor) {
  DecimalText number;
  if (cursor.Peek() == '+' || cursor.Peek() == '-') {
    number.Negative = cursor.Peek() == '-';
    ++cursor.Position;
  }
  for (;; ++cursor.Position) {
    char c = cursor.Peek();
    if (IsDigit(c)) {
      AddMantissaDigit(number, c);
    } else if (c == '.' && !number.Point) {
      number.Point = true;
    } else if (!IsBlankByte(c)) {
      break;
    }
  }
  char mark = cursor.Peek();
  if (mark == 'E' || mark == 'e' || mark == 'D' || mark == 'd') {
    number.ExponentMark = true;
    ++cursor.Position;
    ScanExponent(cursor, number);
  }
  return number;
}

// The value of the digits when the exact branch covers them.
bool ExactDecimalValue(const DecimalText& number, double& value) {
  if (number.Kept > kExactDigits || number.Sticky) return false;
  std::int64_t scale = number.PointShift + number.Exponent - number.Kept;
  if (scale < -kExactScale || scale > kExactScale) return false;
  auto mantissa = static_cast<double>(number.Whole);
  value = scale >= 0 ? mantissa * kExactPowersOfTen[scale] : mantissa / kExactPowersOfTen[-scale];
  return true;
}

// The nearest double of the digits; beyond the double range fails, below it
// gives 0.
double DecimalValue(const DecimalText& number, Site site) {
  if (number.Kept == 0) return 0.0;
  // The first kept digit is not 0, so an exact value is not 0 either.
  if (double exact; ExactDecimalValue(number, exact)) return number.Negative ? -exact : exact;
  std::int64_t magnitude = number.PointShift + number.Exponent;  // value is below 10^magnitude
  if (magnitude > 400) Fail(kFailOverflow, kOpReadNumber, site);
  if (magnitude < -400) return 0.0;
  char text[kKeptDigits + 16];
  int length = number.Kept;
  std::memcpy(text, number.Digits, static_cast<std::size_t>(length));
  if (number.Sticky) text[length++] = '1';
  std::int64_t exponent = magnitude - length;
  text[length++] = 'e';
  char* end = std::to_chars(text + length, text + sizeof text, exponent).ptr;
  double value = 0;
  auto result = std::from_chars(text, end, value);
  if (result.ec == std::errc::result_out_of_range) {
    if (magnitude > 0) Fail(kFailOverflow, kOpReadNumber, site);
    return 0.0;
  }
  if (value == 0) return 0.0;
  return number.Negative ? -value : value;
}

// After the number: "#" and "!" change nothing, "%" asks for a whole
// 16-bit number written without point or exponent, "&" for a 32-bit one.
void ConsumeTypeMark(Cursor& cursor, double value, bool digits_only, Site site) {
  cursor.SkipBlanks();
  char mark = cursor.Peek();
  if (mark == '%' && !(digits_only && value >= -32768 && value <= 32767)) {
    Fail(kFailOverflow, kOpReadNumber, site);
  }
  if (mark == '&' && !(digits_only && value >= -2147483648.0 && value <= 2147483647.0)) {
    Fail(kFailOverflow, kOpReadNumber, site);
  }
}

int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// "&H" hexadecimal, "&O" or "&" octal: 16 bits read as a signed 16-bit
// number (&HFFFF is -1), more as a signed 32-bit one, more than 32 fails.
double ReadBaseNumber(Cursor& cursor, Site site) {
  ++cursor.Position;  // the "&"
  int base = 8;
  char prefix = cursor.Peek();
  if (prefix == 'H' || prefix == 'h') base = 16;
  if (base == 16 || prefix == 'O' || prefix == 'o') ++cursor.Position;
  std::uint64_t value = 0;
  bool any_digit = false;
  for (int digit; (digit = DigitValue(cursor.Peek(), base)) >= 0; ++cursor.Position) {
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) Fail(kFailOverflow, kOpReadNumber, site);
    any_digit = true;
  }
  if (!any_digit) return 0.0;
  std::int64_t number = static_cast<std::int64_t>(value);
  if (value <= 0xFFFFu) {
    if (number > 0x7FFF) number -= 0x10000;
  } else if (number > 0x7FFFFFFF) {
    number -= std::int64_t{1} << 32;
  }
  ConsumeTypeMark(cursor, static_cast<double>(number), true, site);
  return static_cast<double>(number);
}

}  // namespace

double ReadNumber(std::string_view text, Site site) {
  Cursor cursor{text};
  cursor.SkipBlanks();
  if (cursor.Peek() == '&') return ReadBaseNumber(cursor, site);
  DecimalText number = ScanDecimal(cursor);
  if (!number.AnyDigit) return 0.0;
  double value = DecimalValue(number, site);
  ConsumeTypeMark(cursor, value, !number.Point && !number.ExponentMark, site);
  return value;
}
