/*
 * Out-of-line half of the number helpers: raises store failures and rounds fractions, huge values
 * and NaN.
 */
#include "text/numeric_model.h"

void FailStore(Site site) { Fail(kFailOverflow, kOpStoreNumber, site); }

std::int64_t RoundHalfEvenOutOfLine(double value, Site site) {
  double nearest = std::round(value);  // halfway cases go away from zero here
  if (std::fabs(nearest - value) == 0.5 && std::fmod(nearest, 2.0) != 0) nearest -= std::copysign(1.0, value);
  constexpr double kTwo63 = 9223372036854775808.0;
  // Negated, so that NaN, which fails both comparisons, ends here too.
  if (!(nearest >= -kTwo63 && nearest < kTwo63)) FailStore(site);
  return static_cast<std::int64_t>(nearest);
}
