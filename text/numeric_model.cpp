#include "text/numeric_model.h"

#include <cfloat>
#include <cmath>

float Store32(double value, Site site) {
  // Halfway between the largest float and 2^128: from there on the nearest
  // 32-bit value would be infinity (the tie goes to the even 2^128 too).
  constexpr double kFirstOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
  double magnitude = std::fabs(value);
  // A NaN has no 32-bit answer either; storing it would poison every sum.
  if (!(magnitude < kFirstOverflow)) Fail(kFailOverflow, kOpStoreNumber, site);
  if (magnitude > FLT_MAX) return value < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(value);
}

std::int64_t RoundHalfEven(double value, Site site) {
  double nearest = std::round(value);  // halfway cases go away from zero here
  if (std::fabs(nearest - value) == 0.5 && std::fmod(nearest, 2.0) != 0) nearest -= std::copysign(1.0, value);
  constexpr double kTwo63 = 9223372036854775808.0;
  if (!(nearest >= -kTwo63 && nearest < kTwo63)) Fail(kFailOverflow, kOpStoreNumber, site);
  return static_cast<std::int64_t>(nearest);
}
