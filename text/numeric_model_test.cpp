/*
 * Checks the float store and the half-to-even rounding around the values where their branches
 * meet. Tables compare accepted inputs with exact results; the overflow tests hand a call to
 * ExpectOverflow, which runs it under FailureOf and examines the failure it gets back. Every call
 * passes the same site, so a failure must carry it unchanged.
 */
#include "text/numeric_model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "tests/failure_of.h"

namespace {

constexpr Site kSite = 0x5ABC;
// 2^128 - 2^103, halfway between the largest float and 2^128.
constexpr double kRoundingEdge = 340282356779733661637539395458142568448.0;

// The lambdas convert to a plain function pointer because they capture nothing; kSite is a
// constant.
void ExpectOverflow(void (*call)(), Operation operation) {
  std::optional<RunFailure> failure = FailureOf([&] { call(); });
  // Leaves on an empty optional, which the lines below would dereference.
  ASSERT_TRUE(failure.has_value()) << "no failure raised";
  EXPECT_EQ(failure->Number, kFailOverflow);
  EXPECT_EQ(failure->FailedOperation, operation);
  EXPECT_EQ(failure->CallSite, kSite);
}

TEST(Store32Test, RoundsToNearestFloat) {
  struct Case {
    double value;
    float expected;
  };
  // Floats from 2^24 to 2^25 lie 2 apart, so 16777217 is a tie. The nextafter values lie above
  // FLT_MAX and reach the branch that clamps instead of casting.
  const Case cases[] = {
      {16777217.0, 16777216.0f},           // tie goes to the even neighbour
      {16777219.0, 16777220.0f},           // tie, even neighbour above
      {16777217.000001, 16777218.0f},      // just past the tie
      {0.1, 0.1f},
      {350.0 * 1.2, 420.0f},
      {-2.5, -2.5f},
      {123456789.0, 123456792.0f},
      {1e-46, 0.0f},                       // below the smallest subnormal's half
      {1e-45, 1.4e-45f},                   // nearest subnormal
      {static_cast<double>(FLT_MAX), FLT_MAX},
      {std::nextafter(kRoundingEdge, 0.0), FLT_MAX},  // rounds down to the largest float
      {-std::nextafter(kRoundingEdge, 0.0), -FLT_MAX},
  };
  for (const Case& c : cases) {
    float stored = Store32(c.value, kSite);
    EXPECT_EQ(stored, c.expected) << c.value;
  }
  // EXPECT_EQ holds -0.0 and 0.0 equal, so the kept sign needs its own check.
  EXPECT_TRUE(std::signbit(Store32(-0.0, kSite)));
}

TEST(Store32Test, BeyondTheFloatRangeIsOverflow) {
  ExpectOverflow([] { Store32(1e39, kSite); }, kOpStoreNumber);
  ExpectOverflow([] { Store32(-1e39, kSite); }, kOpStoreNumber);
  ExpectOverflow([] { Store32(kRoundingEdge, kSite); }, kOpStoreNumber);  // the tie goes to 2^128
  ExpectOverflow([] { Store32(std::numeric_limits<double>::infinity(), kSite); }, kOpStoreNumber);
  // NaN compares false with any bound; the negated comparison in Store32 turns it into a failure.
  ExpectOverflow([] { Store32(std::numeric_limits<double>::quiet_NaN(), kSite); }, kOpStoreNumber);
  ExpectOverflow([] { Store32(DBL_MAX, kSite); }, kOpStoreNumber);
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    std::int64_t expected;
  };
  // 0.5 first rounds to 1, which is odd, and steps back to 0; 1.5 rounds to 2 and stays.
  const Case cases[] = {
      {2.5, 2},   {3.5, 4},   {-2.5, -2}, {-3.5, -4}, {0.5, 0},  {-0.5, 0}, {1.5, 2},
      {2.4, 2},   {2.6, 3},   {-2.6, -3}, {0.0, 0},   {7.0, 7},  {0.49999999999999994, 0},
      {4503599627370495.5, 4503599627370496},  // 2^52 - 0.5: tie to even
      {4503599627370497.0, 4503599627370497},
      // Whole numbers on both sides of 2^52, where the inline path ends.
      {4503599627370495.0, 4503599627370495}, {4503599627370496.0, 4503599627370496},
      {-4503599627370495.0, -4503599627370495}, {-4503599627370496.0, -4503599627370496},
      {-7.0, -7}, {-0.0, 0}, {50.0, 50}, {51.0, 51},
      {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value, kSite), c.expected) << c.value;
}

TEST(RoundHalfEvenTest, BeyondTheIntegerRangeIsOverflow) {
  // 2^63 is one past the largest result, while -2^63 still fits and stands in the table above.
  ExpectOverflow([] { RoundHalfEven(9223372036854775808.0, kSite); }, kOpStoreNumber);
  ExpectOverflow([] { RoundHalfEven(-1e19, kSite); }, kOpStoreNumber);
  ExpectOverflow([] { RoundHalfEven(std::numeric_limits<double>::quiet_NaN(), kSite); }, kOpStoreNumber);
  ExpectOverflow([] { RoundHalfEven(-std::numeric_limits<double>::infinity(), kSite); }, kOpStoreNumber);
}

}  // namespace
