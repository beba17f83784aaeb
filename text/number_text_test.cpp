/*
 * Compares both number forms, and the digit steps beneath them, with fixed expected results. The
 * picture tests loop over PictureCase tables: Format or AppendWithPicture makes the text, and the
 * expected one is joined from a count of blanks and the visible rest. The last two tests check
 * expansion and rounding on bare digits, which helps to tell a wrong digit from a wrong layout.
 * Expectations do not stop a loop, so one run reports every failing case.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "text/number_text_test_support.h"

namespace {

using test_support::DecimalExpansion;
using test_support::ExpandDecimal;
using test_support::RoundToDigits;

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// When the value fits, blanks plus the length of then equals the length of the picture: for 1 in
// "####. " that is 3 + 3 = 6. A wider value has no blanks and starts with "%".
struct PictureCase {
  const char* picture;
  double value;
  // Also decides the exponent letter, "D" for 64 bits and "E" for 32.
  bool wide;  // a 64-bit value; otherwise the value is stored as 32 bits first
  int blanks;
  const char* then;
};

// The argument type selects the overload. The cast rounds the value first, so a 32-bit case tests
// the nearest float and not the decimal written in the table.
std::string Format(const PictureCase& c) {
  return c.wide ? FormatWithPicture(c.picture, c.value) : FormatWithPicture(c.picture, static_cast<float>(c.value));
}

TEST(FormatWithPictureTest, ProgramPictures) {
  // Several results show the stored float: near 123456789 floats are 8 apart, so the value is held
  // as 123456792, and 999.995 lies just below the tie and prints 999.99. The pair 0.4 and 0.5
  // marks the rounding limit of a field without decimals.
  const PictureCase cases[] = {
      {"####,###,###.### m^3", 0.0669, true, 11, "0.067 m^3"},
      {"####,###,###.### m^3", 1234.5678, true, 7, "1,234.568 m^3"},
      {"####,###,###.### m^3", 0.0004, true, 11, "0.000 m^3"},
      {"##,###,###,###.## kg", 0.125, false, 13, "0.13 kg"},
      {"##,###,###,###.## kg", -2.5, false, 12, "-2.50 kg"},
      {"####,###,###.## Euro", 1234.5, false, 7, "1,234.50 Euro"},
      {"####,###,###.## Euro", 123456789, false, 1, "123,456,792.00 Euro"},
      {"####,###,###.## Euro", 999.995, false, 9, "999.99 Euro"},
      {"####,###,###,###,###", 0, false, 19, "0"},
      {"####,###,###,###,###", 1234567, false, 11, "1,234,567"},
      {"##,###,### cm^3/Buch", 0.4, false, 9, "0 cm^3/Buch"},
      {"##,###,### cm^3/Buch", 0.5, false, 9, "1 cm^3/Buch"},
      {"###,###.## Euro/Buch", 0.05, false, 6, "0.05 Euro/Buch"},
      {"###,###.## Euro/Buch", -0.5, false, 5, "-0.50 Euro/Buch"},
      {"###,###.## Euro/Buch", 1234567, false, 0, "%1,234,567.00 Euro/Buch"},
      {"###############.## %", 100, false, 12, "100.00 %"},
      {"####. ", 1, false, 3, "1. "},
      {"####. ", 12345, false, 0, "%12345. "},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(Format(c), Blanks(c.blanks) + c.then) << c.picture << " with " << c.value;
  }
}

// Rounding rests on the exact binary value, half up at the 16-digit
// expansion and again at the field's last place.
TEST(FormatWithPictureTest, RoundsTheExpansionOfTheBinaryValue) {
  // The 4500000 / 1e9 case depends on both roundings: the expansion lifts 0.0044999... to 0.0045,
  // and the field then lifts that to 0.005, where a single rounding would give 0.004. 0.49999997
  // stays 0 because only its first digit, 4, is looked at. The last two rows differ by one
  // position: -1234567 needs 7 digits, 2 commas and the sign, exactly the 10 available.
  const PictureCase cases[] = {
      {"##.##", 2.675, false, 1, "2.67"},                  // 2.67499995...
      {"#.##########", 0.1, false, 0, "0.1000000015"},     // all digits of the float
      {"####,###,###.### m^3", 4500000 / 1e9, true, 11, "0.005 m^3"},  // 0.0044999...9659 expands to 0.0045
      {"##,###,###,###.## kg", -0.001, false, 12, "-0.00 kg"},  // the sign survives rounding to zero
      {"##,###,###,###.## kg", -0.0, false, 13, "0.00 kg"},     // -0 is not negative
      {"##,###,###,###.## kg", 0.005, false, 13, "0.00 kg"},    // held as 0.0049999998882...
      {"##,###,###,###.## kg", 0.0049999, false, 13, "0.00 kg"},
      {"####. ", 999.995, false, 0, "1000. "},             // the carry adds an integer digit
      {"####. ", 9999.5, false, 0, "%10000. "},
      {"####. ", 0.5, false, 3, "1. "},
      {"####. ", 0.49999997, false, 3, "0. "},
      {"###############.## %", 2.0 / 3.0, true, 14, "0.67 %"},
      {"####,###,###,###,###", 1000000000000000.5, true, 0, "%1,000,000,000,000,001"},  // half up, not half even
      {"##,###,### cm^3/Buch", -1234567, false, 0, "-1,234,567 cm^3/Buch"},
      {"##,###,### cm^3/Buch", -12345678, false, 0, "%-12,345,678 cm^3/Buch"},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(Format(c), Blanks(c.blanks) + c.then) << c.picture << " with " << c.value;
  }
}

// Whole numbers at the edges of a field: zero, the widest that fits, one
// position too wide, and the exponential fallback.
TEST(FormatWithPictureTest, WholeNumbers) {
  // ".##" has no integer position. Zero needs none and prints ".00", while 3 needs one and is
  // marked as too wide. For "####. " the fixed layout ends at 8 positions, so 12345678 still fits
  // it and 123456789 does not.
  const PictureCase cases[] = {
      {"####. ", 0, false, 3, "0. "},
      {"####. ", -0.0, false, 3, "0. "},
      {"####. ", 9999, false, 0, "9999. "},
      {"####. ", -999, false, 0, "-999. "},
      {"####. ", -9999, false, 0, "%-9999. "},  // the sign is one position too many
      {"####. ", 10000, false, 0, "%10000. "},
      {"####. ", 99999, false, 0, "%99999. "},
      {"####. ", 12345678, false, 0, "%12345678. "},
      {"####. ", 123456789, false, 0, "%1E+08 "},  // 5 positions too wide
      {"###############.## %", 123, false, 12, "123.00 %"},
      {"###############.## %", 999999999999999, true, 0, "999999999999999.00 %"},
      {"###############.## %", 1e15, true, 0, "%1000000000000000.00 %"},
      {"#", 0, false, 0, "0"},
      {".##", 0, false, 0, ".00"},
      {".##", 3, false, 0, "%3.00"},
      {"##", 7, true, 1, "7"},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(Format(c), Blanks(c.blanks) + c.then) << c.picture << " with " << c.value;
  }
}

// In "#.##" the sign of -0.5 uses up the only position and the zero before the point is dropped;
// "##.##" has room for both. The empty picture has width 0, so any digit is already too wide.
TEST(FormatWithPictureTest, FieldWithoutFreePositionHasNoLeadingZero) {
  EXPECT_EQ(FormatWithPicture(".##", 0.05f), ".05");
  EXPECT_EQ(FormatWithPicture("#.##", -0.5f), "-.50");
  EXPECT_EQ(FormatWithPicture("##.##", -0.5f), "-0.50");
  EXPECT_EQ(FormatWithPicture("#", 0.0f), "0");
  EXPECT_EQ(FormatWithPicture("", 7.0f), "%7");
}

TEST(FormatWithPictureTest, ExponentialFallback) {
  // Needed positions include commas and sign: 1e13 takes 14 digits and 4 commas, 18 against a
  // limit of 12 + 4. As a float it is held as 9999999827968, one digit shorter but still too wide
  // at 17, and the mantissa carries to 1.000. Without decimals the mantissa is a single rounded
  // digit, so 1.5e8 prints as 2E+08.
  const PictureCase cases[] = {
      {"####. ", 1e8, false, 0, "%1E+08 "},
      {"####. ", 99999999, false, 0, "%1E+08 "},    // held as 100000000
      {"####. ", 12345678, false, 0, "%12345678. "},  // 4 positions too wide is the last fixed layout
      {"####. ", 1.5e8, false, 0, "%2E+08 "},
      {"####. ", -1e9, false, 0, "%-1E+09 "},
      {"####. ", -1234567, false, 0, "%-1234567. "},
      {"####. ", -12345678, false, 0, "%-1E+07 "},  // the sign is the fifth extra position
      {"####,###,###.### m^3", 1e13, true, 0, "%1.000D+13 m^3"},
      {"####,###,###.### m^3", 1e13, false, 0, "%1.000E+13 m^3"},
      {"###,###.## Euro/Buch", 1234567890, false, 0, "%1.23E+09 Euro/Buch"},   // held as 1234567936
      {"###,###.## Euro/Buch", 1995000000, false, 0, "%2.00E+09 Euro/Buch"},   // carry out of the mantissa
      {"####,###,###,###,###", FLT_MAX, false, 0, "%3E+38"},
      {"####. ", DBL_MAX, true, 0, "%2D+308 "},
      {"###############.## %", 1e100, true, 0, "%1.00D+100 %"},
  };
  for (const PictureCase& c : cases) {
    EXPECT_EQ(Format(c), Blanks(c.blanks) + c.then) << c.picture << " with " << c.value;
  }
}

// The report keeps one text for all its fields: each field must land
// behind what the text holds, its "%" included, and leave that untouched.
TEST(AppendWithPictureTest, FieldGoesBehindTheHeldText) {
  // A "%" written at the start of the text instead of the start of the field would overwrite the
  // "h" of "held ". The infinite and NaN rows show that such values keep the picture's literal but
  // are not aligned.
  const PictureCase cases[] = {
      {"####,###,###.## Euro", 1234.5, false, 7, "1,234.50 Euro"},
      {"####. ", 12345, false, 0, "%12345. "},
      {"####. ", -9999, false, 0, "%-9999. "},
      {"####. ", 123456789, false, 0, "%1E+08 "},
      {"####,###,###.### m^3", 1e13, true, 0, "%1.000D+13 m^3"},
      {"####. ", HUGE_VAL, true, 0, "%INF "},
      {"##.## kg", -HUGE_VAL, false, 0, "%-INF kg"},
      {"##.##", NAN, true, 0, "%NAN"},
  };
  for (const PictureCase& c : cases) {
    std::string text = "held ";
    // Both overloads must be reached, and a conditional expression would turn the float back into
    // a double.
    if (c.wide) {
      AppendWithPicture(text, c.picture, c.value);
    } else {
      AppendWithPicture(text, c.picture, static_cast<float>(c.value));
    }
    EXPECT_EQ(text, "held " + Blanks(c.blanks) + c.then) << c.picture << " with " << c.value;
  }
}

TEST(NumberTextTest, SevenSignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // The form changes at 7 places: 9999999 is fixed, while 9999999.5f is held as 10000000 and needs
  // 8. On the small side 1e-7 takes 7 decimals and 1.5e-7 would take 8. Seven digits also hide the
  // noise of float arithmetic, so 420.00003 prints as 420. 1234560 is kept as "123456" e1 and gets
  // its last zero back.
  const Case cases[] = {
      {1, " 1"},
      {0, " 0"},
      {-0.0f, " 0"},
      {-3, "-3"},
      {0.5f, " .5"},
      {-0.5f, "-.5"},
      {1.0f / 3.0f, " .3333333"},
      {0.0001234f, " .0001234"},
      {1234567, " 1234567"},
      {1234560, " 1234560"},
      {12345678, " 1.234568E+07"},
      {9999999.5f, " 1E+07"},
      {10000000, " 1E+07"},
      {9999999, " 9999999"},
      {0.00000001f, " 1E-08"},
      {-0.00000001f, "-1E-08"},
      {1e-7f, " .0000001"},
      {1.5e-7f, " 1.5E-07"},
      {350.0f * 1.2f, " 420"},
      {420.00003f, " 420"},
      {1234567.4f, " 1234567"},
      {2.675f, " 2.675"},
      {123.45678f, " 123.4568"},
      {16777216, " 1.677722E+07"},
      {FLT_MAX, " 3.402823E+38"},
      {FLT_TRUE_MIN, " 1.401298E-45"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.expected) << c.value;
}

// The expected value is digits * 10^exponent, with the sign held apart and no trailing zeros in
// digits.
struct ExpansionCase {
  double value;
  bool negative;
  const char* digits;
  int exponent;
};

TEST(ExpandDecimalTest, SixteenDigitsHalfUp) {
  // 0.1 and 0.1f differ because widening keeps the float's own error, visible from the ninth digit
  // on. The two ties ending in .5 follow an even 16th digit, so rounding half to even would leave
  // them lower. The last two values are above 2^128, too large for ExactWideDigits, and so need
  // the digits of the standard library.
  const ExpansionCase cases[] = {
      {0, false, "0", 0},
      {-0.0, false, "0", 0},
      {1, false, "1", 0},
      {-2.5, true, "25", -1},
      {1000, false, "1", 3},
      {0.1, false, "1", -1},
      {0.1f, false, "1000000014901161", -16},
      {2.675f, false, "2674999952316284", -15},
      {4500000 / 1e9, false, "45", -4},
      {1e23, false, "9999999999999999", 7},           // 99999999999999991611392
      {1000000000000000.5, false, "1000000000000001", 0},  // a tie at digit 17 goes up
      {1000000000000002.5, false, "1000000000000003", 0},
      {123456789012345678.0, false, "1234567890123457", 2},
      {FLT_MAX, false, "3402823466385289", 23},
      {DBL_MAX, false, "1797693134862316", 293},
      {5e-324, false, "4940656458412465", -339},
      // 2640656373290873 4 99999999 5...: rounded to 25 digits the 17th digit
      // becomes 5, yet the exact 17th digit is 4.
      {0x1.f0a6fac40c285p+130, false, "2640656373290873", 24},
      // 2359035336129746 2 00000000 ...: the same doubt, resolved downwards.
      {0x1.bbaf6b7ad4a64p+130, false, "2359035336129746", 24},
  };
  for (const ExpansionCase& c : cases) {
    DecimalExpansion x = ExpandDecimal(c.value);
    EXPECT_EQ(x.Negative, c.negative) << c.value;
    EXPECT_EQ(x.Digits, c.digits) << c.value;
    EXPECT_EQ(x.Exponent, c.exponent) << c.value;
  }
}

TEST(RoundToDigitsTest, HalfUpWithCarry) {
  struct Case {
    const char* digits;
    int exponent;
    int k;
    const char* expected;
    int expected_exponent;
  };
  // "9995" and "1999" carry through their nines and shrink to one digit, with the exponent making
  // up for it: 999.5 becomes 1 * 10^3. "1049" needs no carry, but its kept "10" loses the zero.
  // "4999" with k = 0 gives 0, since the later nines must not lift the 4 first.
  const Case cases[] = {
      {"125", -3, 2, "13", -2},
      {"125", -3, 3, "125", -3},
      {"125", -3, 5, "125", -3},
      {"124", -3, 2, "12", -2},
      {"9995", -1, 3, "1", 3},
      {"1999", 0, 2, "2", 3},
      {"1049", 0, 2, "1", 3},
      {"5", -1, 0, "1", 0},
      {"4999", -4, 0, "0", 0},
      {"5", -3, -1, "1", -2},
      {"0", 0, 0, "0", 0},
  };
  for (const Case& c : cases) {
    DecimalExpansion x;
    // Set for every case, so the check below shows that rounding keeps the sign even when the
    // result is zero.
    x.Negative = true;
    x.Digits = c.digits;
    x.Exponent = c.exponent;
    DecimalExpansion rounded = RoundToDigits(x, c.k);
    EXPECT_TRUE(rounded.Negative);
    EXPECT_EQ(rounded.Digits, c.expected) << c.digits << " to " << c.k;
    EXPECT_EQ(rounded.Exponent, c.expected_exponent) << c.digits << " to " << c.k;
  }
}

}  // namespace
