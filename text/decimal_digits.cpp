#include "text/decimal_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kMaxPow5 = 55;  // 5^55 is the largest power of 5 below 2^128

constexpr std::array<Wide, kMaxPow5 + 1> MakePow5() {
  std::array<Wide, kMaxPow5 + 1> table{};
  table[0] = 1;
  for (int i = 1; i <= kMaxPow5; ++i) table[i] = table[i - 1] * 5;
  return table;
}

constexpr std::array<Wide, kMaxPow5 + 1> kPow5 = MakePow5();

// value below 10^19 as exactly 19 digits, with leading zeros.
void WritePadded19(std::uint64_t value, char* out) {
  char digits[19];
  auto length = static_cast<std::size_t>(std::to_chars(digits, digits + 19, value).ptr - digits);
  std::memset(out, '0', 19 - length);
  std::memcpy(out + 19 - length, digits, length);
}

int WriteWide(Wide value, char* out) {
  constexpr std::uint64_t kTen19 = 10000000000000000000ull;
  if (value <= UINT64_MAX) {
    return static_cast<int>(std::to_chars(out, out + 20, static_cast<std::uint64_t>(value)).ptr - out);
  }
  int n = WriteWide(value / kTen19, out);
  WritePadded19(static_cast<std::uint64_t>(value % kTen19), out + n);
  return n + 19;
}

// The exact digits of magnitude when they fit into 128 bits: a value
// m * 2^-k is m * 5^k * 10^-k. Covers every whole number below 2^128 and
// most fractions with few binary places, the common values of the program.
bool ExactWideDigits(double magnitude, char* out, int& count, int& exponent) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
  int field = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int binary_exponent = -1074;
  if (field != 0) {
    mantissa |= std::uint64_t{1} << 52;
    binary_exponent = field - 1075;
  }
  int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  binary_exponent += zeros;
  Wide value;
  if (binary_exponent >= 0) {
    if (std::bit_width(mantissa) + binary_exponent > 128) return false;
    value = static_cast<Wide>(mantissa) << binary_exponent;
    exponent = 0;
  } else {
    int places = -binary_exponent;
    if (places > kMaxPow5 || mantissa > ~Wide{0} / kPow5[places]) return false;
    value = mantissa * kPow5[places];
    exponent = -places;
  }
  count = WriteWide(value, out);
  return true;
}

// Leading digits by the standard library: 25 correctly rounded significant
// digits. Unless digits 18 to 25 are all 0 (a carry may have come from far
// below), digits 1 to 17 are the exact truncation, which is all that
// rounding at 16 needs. Otherwise the full expansion (at most 767
// significant digits for any double) decides. Returns the first digit.
char* LibraryDigits(double magnitude, char* scratch, int scratch_size, int& count, int& exponent) {
  auto parse_exponent = [](const char* first, const char* last) {
    int value = 0;
    std::from_chars(first + (*first == '+' ? 1 : 0), last, value);
    return value;
  };
  auto result = std::to_chars(scratch, scratch + scratch_size, magnitude, std::chars_format::scientific, 24);
  bool carry_possible = true;
  for (int i = 18; i <= 25; ++i) carry_possible = carry_possible && scratch[i] == '0';
  if (!carry_possible) {
    scratch[1] = scratch[0];  // close the gap of the decimal point
    count = 17;
    exponent = parse_exponent(scratch + 27, result.ptr) - 16;
    return scratch + 1;
  }
  result = std::to_chars(scratch, scratch + scratch_size, magnitude, std::chars_format::scientific, 770);
  scratch[1] = scratch[0];
  count = 771;
  exponent = parse_exponent(scratch + 773, result.ptr) - 770;
  return scratch + 1;
}

}  // namespace

int RoundDigitRun(char* digits, int count, int& exponent, int k) {
  if (count > k) {
    if (k <= 0) {
      bool up = digits[0] >= '5';
      exponent = up ? exponent + count : 0;
      digits[0] = up ? '1' : '0';
      return 1;
    }
    bool up = digits[k] >= '5';
    exponent += count - k;
    count = k;
    if (up) {
      int i = k - 1;
      while (i >= 0 && digits[i] == '9') --i;
      if (i < 0) {
        digits[0] = '1';
        exponent += k;
        return 1;
      }
      ++digits[i];
      exponent += k - 1 - i;
      return i + 1;
    }
  }
  while (count > 1 && digits[count - 1] == '0') {
    --count;
    ++exponent;
  }
  return count;
}

DecimalDigits ExpandDigits(double value) {
  DecimalDigits out;
  if (value == 0 || !std::isfinite(value)) {
    out.Negative = value < 0;
    return out;
  }
  out.Negative = value < 0;
  double magnitude = std::fabs(value);
  char scratch[800];
  char* digits = scratch;
  int count = 0;
  int exponent = 0;
  if (!ExactWideDigits(magnitude, scratch, count, exponent)) {
    digits = LibraryDigits(magnitude, scratch, sizeof scratch, count, exponent);
  }
  // Rounding at 16 looks at digit 17 only; later digits move the exponent.
  int rounded = RoundDigitRun(digits, count, exponent, kExpansionDigits);
  std::memcpy(out.Digits, digits, static_cast<std::size_t>(rounded));
  out.Count = rounded;
  out.Exponent = exponent;
  return out;
}
