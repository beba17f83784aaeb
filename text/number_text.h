#ifndef TOMEDESK_TEXT_NUMBER_TEXT_H_
#define TOMEDESK_TEXT_NUMBER_TEXT_H_

#include <string>
#include <string_view>

// The two ways numbers become text. Both start from the decimal expansion
// of the exact binary value, rounded half up to 16 significant digits
// (ExpandDigits, text/decimal_digits.h).

// Lays a number out by a picture: the numeric field ("#", "," and one "."),
// then the picture's literal text unchanged. The field is right-aligned;
// a value too wide by 1 to 4 positions starts with "%", wider ones take
// the exponential fallback ("E" for a 32-bit, "D" for a 64-bit value).
//   FormatWithPicture("###,###.## Euro/Buch", 0.05f) -> "      0.05 Euro/Buch"
//   FormatWithPicture("####. ", 12345.0f)            -> "%12345. "
//   FormatWithPicture("####,###,###.### m^3", 0.0669) -> "           0.067 m^3"
std::string FormatWithPicture(std::string_view picture, float value);
std::string FormatWithPicture(std::string_view picture, double value);
// The same field appended to text: a text kept from field to field lays
// out the next one without allocating.
void AppendWithPicture(std::string& text, std::string_view picture, float value);
void AppendWithPicture(std::string& text, std::string_view picture, double value);

// The plain text of a 32-bit value: a sign position (blank or "-"), then
// 7 significant digits in the fixed or the exponential form.
//   NumberText(1) -> " 1" ; NumberText(0.5f) -> " .5" ; NumberText(-3) -> "-3"
//   NumberText(12345678) -> " 1.234568E+07" ; NumberText(1e-8f) -> " 1E-08"
std::string NumberText(float value);

#endif  // TOMEDESK_TEXT_NUMBER_TEXT_H_
