#ifndef TOMEDESK_TEXT_NUMBER_TEXT_TEST_SUPPORT_H_
#define TOMEDESK_TEXT_NUMBER_TEXT_TEST_SUPPORT_H_

// The decimal expansion behind both number forms with its digits as a
// string, so that the tests can compare it with tables and with a
// reference.

#include <string>

#include "text/decimal_digits.h"

namespace test_support {

// |value| = Digits * 10^Exponent, Digits 1 to 16 significant digits without
// trailing zeros ("0" for zero).
struct DecimalExpansion {
  bool Negative = false;
  std::string Digits = "0";
  int Exponent = 0;
};

inline DecimalExpansion ExpandDecimal(double value) {  // a float widens exactly
  DecimalDigits x = ExpandDigits(value);
  return {x.Negative, std::string(x.Digits, static_cast<std::size_t>(x.Count)), x.Exponent};
}

// RoundDigitRun on the digit string: half up to k significant digits,
// trailing zeros dropped; zero has exponent 0.
inline DecimalExpansion RoundToDigits(const DecimalExpansion& expansion, int k) {
  DecimalExpansion out = expansion;
  if (out.Digits.empty()) out.Digits = "0";
  int count = RoundDigitRun(out.Digits.data(), static_cast<int>(out.Digits.size()), out.Exponent, k);
  out.Digits.resize(static_cast<std::size_t>(count));
  if (out.Digits == "0") out.Exponent = 0;
  return out;
}

}  // namespace test_support

#endif  // TOMEDESK_TEXT_NUMBER_TEXT_TEST_SUPPORT_H_
