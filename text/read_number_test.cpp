/*
 * Checks number reading against literal tables, against the C library's strtod on random texts,
 * and against the failure a text without an answer must raise. Value tables and random texts share
 * a helper that compares exactly; failing texts share another that examines the failure's number,
 * operation and site. The last test covers the reading that does not fail and compares its fault
 * with what ReadNumber does on the same text.
 */
#include "text/read_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "tests/failure_of.h"

namespace {

// Passed to the ReadNumber calls here, so that the overflow checks can tell that a failure carries
// the caller's site.
constexpr Site kSite = 0x5123;

struct ReadCase {
  std::string text;
  double expected;
};

void ExpectReads(const ReadCase& c) {
  double value = ReadNumber(c.text, kSite);
  // No tolerance: a result that is off by one unit in the last place has to fail.
  EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
  // -0 equals 0 in the comparison above, so only the sign bit shows that "-0" was read as plain 0.
  EXPECT_FALSE(std::signbit(value) && value == 0) << '"' << c.text << "\" read as -0";
}

// A comma ends the number, but the first point belongs to it: "1.234,50" gives 1.234. An exponent
// letter without digits counts as exponent 0, so "12e" is 12. In "5%3" the mark is satisfied by 5
// and the reading ends there.
TEST(ReadNumberTest, LeadingNumberOfTheText) {
  const ReadCase cases[] = {
      {"350 g", 350},      {"12,50", 12},        {"12.50", 12.5},      {"1.234.50", 1.234},
      {"9999.99", 9999.99}, {"148x210x15", 148}, {"x210", 0},          {"", 0},
      {"-3", -3},          {"1 234", 1234},      {"2e3", 2000},        {"3 Exemplare", 3},
      {"50%", 50},         {"&HFF", 255},        {"&H10000", 65536},   {"350g", 350},
      {"0,5", 0},          {"1.234,50", 1.234},  {"Abc 12", 0},        {"12e", 12},
      {"12d", 12},         {"1.5E+2", 150},      {"1D3", 1000},        {"1.5d-1", 0.15},
      {".5", 0.5},         {"-.5", -0.5},        {"+7", 7},            {"0.1", 0.1},
      {".", 0},            {"-", 0},             {"e5", 0},            {"+-5", 0},
      {"-0", 0},           {"-0.000", 0},        {"12#", 12},          {"12!x", 12},
      {"5%3", 5},          {"12&", 12},          {"007", 7},           {"3 Dinge", 3},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// TAB and line ends count as blanks too, so digits from neighbouring columns join: "1\t234\tabc"
// is 1234. Digits after a blank still extend an exponent, which makes "1e2 3" 1e23 and not 100.
TEST(ReadNumberTest, BlanksAreSkippedInsideADecimalNumber) {
  const ReadCase cases[] = {
      {" \t\r\n42", 42},        {"1\t234\tabc", 1234},  {"1\r\n2", 12},       {"- 5", -5},
      {"+ 5", 5},               {"1 . 5 e - 2", 0.015}, {"1e2 3", 1e23},      {"12 e", 12},
      {"12 %", 12},             {"1 2 . 5 0", 12.5},    {"1,2", 1},           {"1\t\tfoo", 1},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// The value decides the sign, not the count of digits written: &H8000 is -32768, &H10000 is 65536,
// and FF behind ten zeros stays 255. Blanks are not skipped between prefix and digits, so "&H 12"
// has no digit and reads as 0; "&8" has none either, 8 being no octal digit.
TEST(ReadNumberTest, BaseSixteenAndEight) {
  const ReadCase cases[] = {
      {"&HFFFF", -1},       {"&H8000", -32768},           {"&H7FFF", 32767},        {"&hffffffff", -1},
      {"&H80000000", -2147483648.0}, {"&H7FFFFFFF", 2147483647}, {"&H0000000000FF", 255},
      {"&O17", 15},         {"&o17", 15},                 {"&17", 15},              {"&O177777", -1},
      {"&8", 0},            {"&H", 0},                    {"&H 12", 0},             {"&HFFg", 255},
      {"  &H10", 16},       {"&HFFFF%", -1},              {"&H10000&", 65536},      {"&H1F #", 31},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// 2e-324 is less than half the smallest double, about 4.94e-324, and so rounds to 0. Zero digits
// win over any exponent, as in "0e999999999999". Exponents too long for 64 bits rely on the cap
// applied while they are scanned.
TEST(ReadNumberTest, EdgesOfTheDoubleRange) {
  const ReadCase cases[] = {
      {"1e-400", 0},
      {"-1e-400", 0},
      {"2e-324", 0},
      {"4.9406564584124654e-324", 0x1p-1074},
      {"1e-320", 1e-320},
      {"17976931348623157e292", DBL_MAX},
      {"1e308", 1e308},
      {"1e-999999999999", 0},
      {"0e999999999999", 0},
      {"1e-99999999999999999999999999999", 0},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
  // The exponent must not be judged alone: 499 zeros after the point shift the value by -499,
  // which with e500 leaves exactly 1.
  EXPECT_EQ(ReadNumber("0." + std::string(499, '0') + "1e500", kSite), 1);
  EXPECT_EQ(ReadNumber("1" + std::string(5000, '0') + "e-5000", kSite), 1);
  EXPECT_EQ(ReadNumber("0000000000000000000000000000012", kSite), 12);
}

// Digits past the first few hundred still decide the rounding.
TEST(ReadNumberTest, LongMantissaIsConvertedExactly) {
  // 1 + 2^-53 lies halfway between 1 and the next double: the tie goes to 1,
  // any nonzero digit after it, however far, goes up.
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(ReadNumber(halfway, kSite), 1.0);
  EXPECT_EQ(ReadNumber(halfway + std::string(900, '0'), kSite), 1.0);
  // The halfway text has 54 digits, so after 900 zeros the final 1 lies past the 800 kept digits
  // and counts only through the sticky flag. Without that flag this would read as the tie, 1.0.
  EXPECT_EQ(ReadNumber(halfway + std::string(900, '0') + "1", kSite), 1.0 + 0x1p-52);
  EXPECT_EQ(ReadNumber(halfway + std::string(2000, '0') + "1 kg", kSite), 1.0 + 0x1p-52);
  EXPECT_EQ(ReadNumber("0." + std::string(3000, '3'), kSite), 1.0 / 3.0);
  EXPECT_EQ(ReadNumber(std::string(3000, '9') + "e-3000", kSite), 1.0);
}

// Mantissas of 1 to 19 digits with a point anywhere and exponents around
// the exactly held powers of ten, on both sides of the 15-digit, 10^22
// edges of the exact path, against the C library's correctly rounded reading.
TEST(ReadNumberTest, DecimalTextsReadAsTheCLibraryReadsThem) {
  // A fixed seed gives the same texts on each run, so a mismatch can be repeated.
  std::mt19937_64 random(20240517);
  for (int n = 0; n < 200000; ++n) {
    int digits = 1 + static_cast<int>(random() % 19);
    std::string text = random() % 4 == 0 ? "-" : "";
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    if (random() % 2 == 0) {
      // Counting back 0 to digits places from the end keeps the point behind the sign: in "-123"
      // it goes in at position 4 down to 1, giving "-123." to "-.123".
      text.insert(text.size() - random() % (static_cast<unsigned>(digits) + 1), ".");
    }
    if (random() % 2 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
    double expected = std::strtod(text.c_str(), nullptr);
    if (expected == 0) expected = 0;  // the reading never gives -0
    ExpectReads({text, expected});
  }
}

// Blanks before and inside the number and a byte after it that ends it
// without an exponent or a type mark: the value is that of the number's
// characters alone.
TEST(ReadNumberTest, BlanksAndTheByteAfterTheNumberAsTheCLibraryReadsTheRest) {
  std::mt19937_64 random(4711);
  const std::string blanks = " \t\r\n";
  // The "." has to stay last: the choice below leaves it out by shortening the range by one.
  const std::string ends = "x,;/-+#!Gg)\x84\x1a.";
  auto blank = [&] { return std::string(1, blanks[random() % blanks.size()]); };
  for (int n = 0; n < 100000; ++n) {
    // text gets the blanks and the tail, plain only the sign, digits and point that strtod is
    // given.
    std::string text, plain;
    if (random() % 2 == 0) text += blank();
    if (random() % 3 == 0) {
      char sign = random() % 2 == 0 ? '-' : '+';
      text += sign;
      plain += sign;
    }
    int digits = 1 + static_cast<int>(random() % 18);
    // The range is -1 to digits, and both ends mean no point, because the loop only meets 0 to
    // digits - 1.
    int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;
    for (int i = 0; i < digits; ++i) {
      if (i == point) {
        text += '.';
        plain += '.';
      }
      if (random() % 6 == 0) text += blank();
      char digit = static_cast<char>('0' + random() % 10);
      text += digit;
      plain += digit;
    }
    if (random() % 4 == 0) text += blank();
    // A "." ends the number only after its point.
    std::size_t end_choices = ends.size() - (point >= 0 && point < digits ? 0 : 1);
    if (random() % 4 != 0) {
      text += ends[random() % end_choices];
      // Digits behind the ending byte must not be picked up again: "1.5x12" is still 1.5.
      if (random() % 2 == 0) text += "12";
    }
    double expected = std::strtod(plain.c_str(), nullptr);
    if (expected == 0) expected = 0;
    ExpectReads({text, expected});
  }
}

void ExpectOverflow(const std::string& text) {
  std::optional<RunFailure> failure = FailureOf([&] { ReadNumber(text, kSite); });
  // ASSERT_TRUE returns from this helper when nothing failed, so the empty optional is not read
  // below, and a caller's loop goes on with its next text.
  ASSERT_TRUE(failure.has_value()) << '"' << text << "\" read as a number";
  EXPECT_EQ(failure->Number, kFailOverflow) << text;
  EXPECT_EQ(failure->FailedOperation, kOpReadNumber) << text;
  EXPECT_EQ(failure->CallSite, kSite) << text;
}

// A type mark also refuses a number for its form: "1e2%" is 100 and in range, yet fails for its
// exponent, and "12e%" fails for the bare letter. "&O40000000000" is 4 * 8^10 = 2^32, one more
// than 32 bits hold.
TEST(ReadNumberTest, NumbersWithoutAnAnswerAreOverflow) {
  const char* texts[] = {
      "1e400",       "-1e400",       "1e309",       "17976931348623159e292", "1e999999999999",
      "1.5%",        "1e2%",         "12e%",        "40000%",                "-32769%",
      "1.5 %",       "1.5&",         "2147483648&", "-2147483649&",          "&H100000000",
      "&O40000000000", "&40000000000", "&H10000%",  "1e99999999999999999999999999999",
  };
  for (const char* text : texts) ExpectOverflow(text);
  ExpectOverflow("1" + std::string(400, '0'));
}

// "%" and ".%" have no digit, so the reading stops with 0 before the mark is looked at, and there
// is no fault.
TEST(ReadNumberTest, TypeMarksThatAreSatisfied) {
  const ReadCase cases[] = {
      {"-32768%", -32768}, {"32767%", 32767},         {"-0%", 0},     {"2147483647&", 2147483647},
      {"-2147483648&", -2147483648.0}, {"%", 0},       {".%", 0},      {"1.5#", 1.5},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// How far the reading went and why it failed, the bytes shown without the
// blanks it skips.
TEST(ReadNumberReadingTest, TellsTheBytesReadAndTheFault) {
  struct Case {
    std::string text;
    NumberFault fault;
    std::string read;
    std::string mantissa;  // before the exponent's letter, when there is one
  };
  const Case cases[] = {
      {"  350 g", NumberFault::kNone, "350", ""},
      {"2e3 kg", NumberFault::kNone, "2e3", "2"},
      {"Abc", NumberFault::kNone, "", ""},
      {"32767%", NumberFault::kNone, "32767%", ""},
      {"1001\t50%\t350", NumberFault::kTypeMark, "100150%", ""},
      {"1.5 %", NumberFault::kTypeMark, "1.5%", ""},
      {"1e2&", NumberFault::kTypeMark, "1e2&", "1"},
      {"&H10000%", NumberFault::kTypeMark, "&H10000%", ""},
      {"1001\tD\t350\tRoman", NumberFault::kExponent, "1001D350", "1001"},
      {"1e400%", NumberFault::kExponent, "1e400", "1"},
      {"&H100000000 x", NumberFault::kRange, "&H100000000", ""},
      {"1" + std::string(400, '0'), NumberFault::kRange, "1" + std::string(400, '0'), ""},
  };
  for (const Case& c : cases) {
    NumberReading reading = ReadNumberReading(c.text);
    EXPECT_EQ(reading.Fault, c.fault) << c.text;
    // End can lie behind trailing blanks: "  350 g" is read from 2 to 6, the place of the g, and
    // dropping the blank at 5 leaves "350".
    EXPECT_EQ(WithoutBlanks(c.text, reading.Start, reading.End), c.read) << c.text;
    // The upper bound is exclusive, so the exponent's letter itself is left out: "2e3 kg" gives
    // "2".
    std::string mantissa = reading.ExponentMark == std::string::npos
                               ? ""
                               : WithoutBlanks(c.text, reading.Start, reading.ExponentMark);
    EXPECT_EQ(mantissa, c.mantissa) << c.text;
    // ReadNumber fails exactly where the reading tells a fault.
    EXPECT_EQ(FailureOf([&] { ReadNumber(c.text, kSite); }).has_value(), c.fault != NumberFault::kNone) << c.text;
  }
}

}  // namespace
