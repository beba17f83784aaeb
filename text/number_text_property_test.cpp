// The number forms against a reference built from exact big-integer
// arithmetic and string rounding, over many random values.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_text.h"
#include "text/number_text_test_support.h"
#include "text/read_number.h"

namespace {

using test_support::DecimalExpansion;
using test_support::ExpandDecimal;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in a nested #if because a preprocessor without __has_feature could not
// parse the call.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// AddressSanitizer slows each round, so such builds run fewer of them.
constexpr int kFloatRounds = kSanitized ? 50000 : 1000000;
constexpr int kDoubleRounds = kSanitized ? 2000 : 40000;

// A decimal value: digits * 10^exponent, no trailing zeros ("0" for zero).
struct Decimal {
  bool negative = false;
  std::string digits = "0";
  int exponent = 0;
};

using Limbs = std::vector<std::uint64_t>;  // base 10^9, least significant first
// Multiply needs limb * factor + carry to stay below 2^64. With limbs below 10^9 and the largest
// factor used, 5^13 = 1220703125, the product is about 1.2 * 10^18.
constexpr std::uint64_t kLimb = 1000000000;

void Multiply(Limbs& number, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint64_t& limb : number) {
    std::uint64_t product = limb * factor + carry;
    limb = product % kLimb;
    carry = product / kLimb;
  }
  // The last carry can exceed one limb, since 5^13 is above 10^9, so it is split until nothing is
  // left.
  for (; carry != 0; carry /= kLimb) number.push_back(carry % kLimb);
}

// Keeps the value while making its form unique, which the string comparison in CheckExpansion
// relies on: "4200" e-2 becomes "42" e0.
void StripZeros(Decimal& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exponent;
  }
  if (d.digits == "0") d.exponent = 0;
}

// The exact decimal value of a finite double: m * 2^q is an integer for
// q >= 0 and m * 5^-q * 10^q otherwise.
Decimal Exact(double value) {
  Decimal out;
  out.negative = value < 0;
  if (value == 0) return out;
  int q = 0;
  // frexp gives a fraction from 0.5 up to but not including 1, so scaling by 2^53 yields a whole
  // number without loss, for subnormal values too.
  double fraction = std::frexp(std::fabs(value), &q);
  auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  q -= 53;
  // m is below 2^53, about 9.007 * 10^15, so the third limb starts as 0; leading zero limbs are
  // removed before the digits are written.
  Limbs number{m % kLimb, m / kLimb % kLimb, m / kLimb / kLimb};
  // The power of two is applied in steps of at most 20 bits and the power of five in steps of at
  // most 13, which keeps each factor within the bound of Multiply.
  for (int left = q; left > 0; left -= 20) Multiply(number, std::uint64_t{1} << (left < 20 ? left : 20));
  for (int left = -q; left > 0; left -= 13) {
    std::uint64_t factor = 1;
    for (int i = 0; i < (left < 13 ? left : 13); ++i) factor *= 5;
    Multiply(number, factor);
  }
  while (number.size() > 1 && number.back() == 0) number.pop_back();
  out.digits = std::to_string(number.back());
  for (std::size_t i = number.size() - 1; i-- > 0;) {
    std::string limb = std::to_string(number[i]);
    // to_string drops leading zeros, so every limb below the top one is padded to its 9 digits: 5
    // becomes "000000005".
    out.digits += std::string(9 - limb.size(), '0') + limb;
  }
  out.exponent = q < 0 ? q : 0;
  StripZeros(out);
  return out;
}

// Rounds the digit string to k digits, with the carry written out: "9995" to 3 digits is cut to
// "999" e1, turns into "000", gets a "1" in front and is stripped to "1" e4. A run of k digits or
// fewer comes back unchanged.
Decimal RoundHalfUp(Decimal d, int k) {
  int length = static_cast<int>(d.digits.size());
  if (d.digits == "0" || length <= k) return d;
  // No digit is kept, so the first one alone decides between zero and a "1" one place above it.
  if (k <= 0) {
    bool up = d.digits[0] >= '5';
    return Decimal{d.negative, up ? "1" : "0", up ? d.exponent + length : 0};
  }
  bool up = d.digits[static_cast<std::size_t>(k)] >= '5';
  d.exponent += length - k;
  d.digits.resize(static_cast<std::size_t>(k));
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(0, "1");
    } else {
      ++d.digits[i - 1];
    }
  }
  StripZeros(d);
  return d;
}

// The C library's reading of the same decimal is what ReadNumber is compared with.
double ValueOf(const Decimal& d) {
  double magnitude = std::strtod((d.digits + "e" + std::to_string(d.exponent)).c_str(), nullptr);
  return d.negative ? -magnitude : magnitude;
}

// The layout is spelled out by hand beside the picture, so a mistake in parsing the picture shows
// up as a fault. positions counts the commas: "####,###,###" has 12.
struct ProgramPicture {
  std::string text;
  int positions;  // B
  // 0 and -1 differ: "####. " prints a point with nothing after it, a picture without a point
  // prints none.
  int decimals;   // D, -1 without a point
  bool grouping;
  std::string literal;
};

const ProgramPicture kPictures[] = {
    {"####. ", 4, 0, false, " "},
    {"####,###,###.### m^3", 12, 3, true, " m^3"},
    {"##,###,###,###.## kg", 14, 2, true, " kg"},
    {"####,###,###.## Euro", 12, 2, true, " Euro"},
    {"####,###,###,###,###", 20, -1, true, ""},
    {"##,###,### cm^3/Buch", 10, -1, true, " cm^3/Buch"},
    {"#,###,###,### g/Buch", 13, -1, true, " g/Buch"},
    {"###,###.## Euro/Buch", 7, 2, true, " Euro/Buch"},
    {"###############.## %", 15, 2, false, " %"},
};

// Drops commas, point, sign and leading zeros, so "0.07" and "7" compare equal; a text with no
// other digit than 0 gives "0".
std::string DigitsOf(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  std::size_t first = out.find_first_not_of('0');
  return first == std::string::npos ? "0" : out.substr(first);
}

// What is wrong with one formatted field, judged by the 16-digit reference
// expansion; empty when nothing is.
std::string PictureFault(const ProgramPicture& picture, const Decimal& expansion, std::string_view out, char letter) {
  if (out.size() < picture.literal.size() || out.substr(out.size() - picture.literal.size()) != picture.literal) {
    return "literal text lost";
  }
  std::string_view field = out.substr(0, out.size() - picture.literal.size());
  int decimals = picture.decimals < 0 ? 0 : picture.decimals;

  // Shifting by the decimals turns the field into a whole number of its last place: 1234.5 at two
  // decimals is expected as units "123450".
  Decimal scaled = expansion;
  scaled.exponent += decimals;
  int places = static_cast<int>(scaled.digits.size()) + scaled.exponent;
  // For negative places RoundHalfUp could still leave a "1" below the units place, and the
  // negative exponent would break the zero padding on the next line.
  Decimal whole = places < 0 ? Decimal{} : RoundHalfUp(scaled, places);
  std::string units = whole.digits == "0" ? "0" : whole.digits + std::string(static_cast<std::size_t>(whole.exponent), '0');
  int integer_digits = units == "0" ? 0 : static_cast<int>(units.size()) - decimals;
  // Values below 1 can have fewer units digits than decimals: 0.07 gives 1 - 2, which counts as no
  // integer digits.
  if (integer_digits < 0) integer_digits = 0;
  int commas = picture.grouping && integer_digits > 0 ? (integer_digits - 1) / 3 : 0;
  int needed = integer_digits + commas + (expansion.negative ? 1 : 0);

  // A minus can only be the value's sign here, because the exponential form appears for large
  // values alone and their exponent is positive. The sign is also expected on a value rounded to
  // zero.
  if ((field.find('-') != std::string_view::npos) != expansion.negative) return "sign";
  if (needed <= picture.positions && (out.size() != picture.text.size() || field[0] == '%')) return "width";
  if (needed > picture.positions && field[0] != '%') return "no overflow mark";
  if (needed <= picture.positions + 4) {
    if (DigitsOf(field) != units) return "digits, expected " + units;
    std::size_t point = field.find('.');
    if ((point == std::string_view::npos) != (picture.decimals < 0)) return "point";
    if (point != std::string_view::npos && field.size() - point - 1 != static_cast<std::size_t>(decimals)) {
      return "decimal places";
    }
    return "";
  }
  // The literal is already cut off, so the "E" of " Euro" cannot be taken for the exponent letter.
  std::size_t mark = field.find(letter);
  if (mark == std::string_view::npos) return "no exponent";
  Decimal mantissa = RoundHalfUp(expansion, 1 + decimals);
  // Rounding strips zeros that the field prints, so they are put back: "1" at three decimals
  // becomes "1000".
  std::string mantissa_digits = mantissa.digits + std::string(static_cast<std::size_t>(1 + decimals) - mantissa.digits.size(), '0');
  if (DigitsOf(field.substr(0, mark)) != DigitsOf(mantissa_digits)) return "mantissa " + mantissa_digits;
  int exponent = static_cast<int>(mantissa.digits.size()) + mantissa.exponent - 1;
  if (std::atoi(std::string(field.substr(mark + 1)).c_str()) != exponent) return "exponent";
  return "";
}

void CheckExpansion(double value, const Decimal& expansion) {
  DecimalExpansion x = ExpandDecimal(value);
  EXPECT_EQ(x.Negative, expansion.negative) << value;
  EXPECT_EQ(x.Digits, expansion.digits) << value;
  EXPECT_EQ(x.Exponent, expansion.exponent) << value;
}

// Even rounds take raw bit patterns, which reach tiny and huge exponents, and draw again on
// infinity or NaN. Odd rounds take a whole number below 10^8 divided by 1 to 10^6, about a quarter
// of them negated.
float RandomFloat(std::mt19937_64& random, int round) {
  if (round % 2 == 0) {
    for (;;) {
      float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      if (std::isfinite(value)) return value;
    }
  }
  // The values the program meets: prices, weights, counts.
  double whole = static_cast<double>(random() % 100000000);
  double scaled = whole / std::pow(10.0, static_cast<double>(random() % 7));
  return static_cast<float>(random() % 4 == 0 ? -scaled : scaled);
}

TEST(NumberPropertyTest, FloatsAgainstExactReference) {
  // The fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937_64 random(20040113);
  // The loop ends after the first round with a failure, which keeps one fault from flooding the
  // output.
  for (int round = 0; round < kFloatRounds && !testing::Test::HasFailure(); ++round) {
    float value = RandomFloat(random, round);
    Decimal expansion = RoundHalfUp(Exact(value), 16);
    CheckExpansion(value, expansion);

    // Rounded from the 16-digit expansion and not from the exact value, because NumberText also
    // rounds in these two steps.
    Decimal seven = RoundHalfUp(expansion, 7);
    std::string text = NumberText(value);
    // The text is read back as a number, so this checks its value but not the choice between fixed
    // and exponential form.
    EXPECT_EQ(ReadNumber(text, 0x5FFF), ValueOf(seven)) << value << " as \"" << text << '"';

    // Three of the nine pictures per value keeps the run short; each
    // picture still sees a third of the values.
    for (int i = round % 3; i < static_cast<int>(std::size(kPictures)); i += 3) {
      const ProgramPicture& picture = kPictures[i];
      std::string out = FormatWithPicture(picture.text, value);
      std::string fault = PictureFault(picture, expansion, out, 'E');
      EXPECT_EQ(fault, "") << value << " at \"" << picture.text << "\" gave \"" << out << '"';
    }
  }
}

TEST(NumberPropertyTest, DoublesAgainstExactReference) {
  std::mt19937_64 random(13012004);
  for (int round = 0; round < kDoubleRounds && !testing::Test::HasFailure(); ++round) {
    double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
    if (!std::isfinite(value)) continue;
    // Raw doubles are mostly far too large or too small for a fixed field. Odd rounds keep the
    // mantissa but move the magnitude between 2^-20 and 2^60, where grouping, rounding and
    // overflow take place.
    if (round % 2 == 1) value = std::ldexp(value, -std::ilogb(value) + static_cast<int>(random() % 80) - 20);
    Decimal expansion = RoundHalfUp(Exact(value), 16);
    CheckExpansion(value, expansion);
    for (const ProgramPicture& picture : kPictures) {
      std::string out = FormatWithPicture(picture.text, value);
      std::string fault = PictureFault(picture, expansion, out, 'D');
      EXPECT_EQ(fault, "") << value << " at \"" << picture.text << "\" gave \"" << out << '"';
    }
  }
}

}  // namespace
