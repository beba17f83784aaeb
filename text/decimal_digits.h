#ifndef TOMEDESK_TEXT_DECIMAL_DIGITS_H_
#define TOMEDESK_TEXT_DECIMAL_DIGITS_H_

// The decimal expansion behind both number forms, kept in a fixed buffer so
// that formatting a number never allocates for its digits.

constexpr int kExpansionDigits = 16;

// |value| = Digits[0..Count) * 10^Exponent. Count is 1 to 16 and the last
// digit is not 0, except for zero itself: Count 1, Digits "0", Exponent 0.
struct DecimalDigits {
  bool Negative = false;  // value below 0; -0 is not negative
  int Count = 1;
  int Exponent = 0;
  char Digits[kExpansionDigits] = {'0'};
};

// The exact binary value rounded half up to 16 significant digits (a 17th
// digit of 5 or more raises the 16th). A non-finite value gives zero digits.
//   ExpandDigits(0.1) -> "1" e-1 ; ExpandDigits(2.675f) -> "2674999952316284" e-15
DecimalDigits ExpandDigits(double value);

// Rounds digits[0..count) half up to k significant digits in place, drops
// trailing zeros and returns the new count. k of 0 or less leaves "1" one
// place above the first digit when that digit is 5 or more, else "0" with
// exponent 0.
int RoundDigitRun(char* digits, int count, int& exponent, int k);

inline bool IsZero(const DecimalDigits& x) { return x.Digits[0] == '0'; }

// Rounds x to k significant digits (see RoundDigitRun).
inline void RoundDigits(DecimalDigits& x, int k) { x.Count = RoundDigitRun(x.Digits, x.Count, x.Exponent, k); }

#endif  // TOMEDESK_TEXT_DECIMAL_DIGITS_H_
