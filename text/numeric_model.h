#ifndef TOMEDESK_TEXT_NUMERIC_MODEL_H_
#define TOMEDESK_TEXT_NUMERIC_MODEL_H_

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "text/failure.h"

// The program's numbers: every stored value is a 32-bit binary float;
// arithmetic runs in double and each stored result is rounded once to the
// nearest 32-bit value. These few helpers are the only place where a wider
// value becomes a stored one.

// Rounds a wider result to the nearest 32-bit value. A result beyond the
// 32-bit range ends the run with failure 6 "Überlauf".
//   Store32(16777217.0) -> 16777216.0f ; Store32(1e39) -> failure 6
inline float Store32(double value, Site site);

// Whether Store32 holds value: 1e38 yes, 1e39 and NaN no.
inline bool Fits32(double value);

// The nearest whole number, a value exactly halfway going to the even
// neighbour: RoundHalfEven(2.5) -> 2, RoundHalfEven(3.5) -> 4,
// RoundHalfEven(-2.5) -> -2. Used for every fractional position or index.
// A value beyond the 64-bit integer range ends the run with failure 6.
inline std::int64_t RoundHalfEven(double value, Site site);

// Both run for nearly every field, so their common cases are inline and
// the rest stays out of line.

// Failure 6 at site, for a value without a stored answer.
[[noreturn, gnu::cold]] void FailStore(Site site);
// RoundHalfEven for every value that is not a whole number below 2^52.
std::int64_t RoundHalfEvenOutOfLine(double value, Site site);

inline bool Fits32(double value) {
  // Halfway between the largest float and 2^128: from there on the nearest
  // 32-bit value would be infinity (the tie goes to the even 2^128 too).
  constexpr double kFirstOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
  // A NaN has no 32-bit answer either; storing it would poison every sum.
  return std::fabs(value) < kFirstOverflow;
}

inline float Store32(double value, Site site) {
  if (!Fits32(value)) FailStore(site);
  if (std::fabs(value) > FLT_MAX) return value < 0 ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(value);
}

inline std::int64_t RoundHalfEven(double value, Site site) {
  constexpr double kTwo52 = 4503599627370496.0;
  if (value > -kTwo52 && value < kTwo52) {
    auto whole = static_cast<std::int64_t>(value);
    if (static_cast<double>(whole) == value) return whole;
  }
  return RoundHalfEvenOutOfLine(value, site);
}

#endif  // TOMEDESK_TEXT_NUMERIC_MODEL_H_
