#ifndef TOMEDESK_TEXT_READ_NUMBER_H_
#define TOMEDESK_TEXT_READ_NUMBER_H_

#include <string_view>

#include "text/failure.h"

// The number at the front of a text, as a 64-bit value; whatever follows
// it is ignored, and a text that does not begin with a number reads as 0.
// Blanks, TAB, CR and LF are skipped before and inside a decimal number.
//   ReadNumber("350 g") -> 350 ; ReadNumber("12,50") -> 12
//   ReadNumber("1.234.50") -> 1.234 ; ReadNumber("3 Exemplare") -> 3
//   ReadNumber("&HFFFF") -> -1 ; ReadNumber("1 234") -> 1234
// A number without an answer (beyond the 64-bit range, a "%" or "&" type
// mark it does not satisfy, a base-16/8 number of more than 32 bits) ends
// the run with failure 6, raised at the caller's site.
double ReadNumber(std::string_view text, Site site);

#endif  // TOMEDESK_TEXT_READ_NUMBER_H_
