#ifndef TOMEDESK_TEXT_NUMERIC_MODEL_H_
#define TOMEDESK_TEXT_NUMERIC_MODEL_H_

#include <cstdint>

#include "text/failure.h"

// The program's numbers: every stored value is a 32-bit binary float;
// arithmetic runs in double and each stored result is rounded once to the
// nearest 32-bit value. These few helpers are the only place where a wider
// value becomes a stored one.

// Rounds a wider result to the nearest 32-bit value. A result beyond the
// 32-bit range ends the run with failure 6 "Überlauf".
//   Store32(16777217.0) -> 16777216.0f ; Store32(1e39) -> failure 6
float Store32(double value, Site site);

// The nearest whole number, a value exactly halfway going to the even
// neighbour: RoundHalfEven(2.5) -> 2, RoundHalfEven(3.5) -> 4,
// RoundHalfEven(-2.5) -> -2. Used for every fractional position or index.
// A value beyond the 64-bit integer range ends the run with failure 6.
std::int64_t RoundHalfEven(double value, Site site);

#endif  // TOMEDESK_TEXT_NUMERIC_MODEL_H_
