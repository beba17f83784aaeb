/*
 * Formats numbers from a decimal expansion, so that past ExpandDigits only digit characters and
 * integer positions are handled. The FormatWithPicture overloads start an empty text and call
 * AppendWithPicture, which picks the exponent letter; AppendValue then sends infinity and NaN to
 * AppendNonFinite and the rest to AppendFinite. AppendFinite rounds, measures the field and either
 * fills it in place or hands over to AppendExponentialField. NumberText shares the expansion but
 * builds its text in a small local buffer.
 */
#include "text/number_text.h"

#include <cmath>

#include "text/decimal_digits.h"

namespace {

struct Picture {
  int IntegerPositions = 0;  // "#" and "," before the point
  bool HasPoint = false;
  int Decimals = 0;
  bool Grouping = false;
  // A view into the picture passed in, so a Picture must not outlive that text.
  std::string_view Literal;  // everything after the numeric field
};

// A comma counts as a position and also turns grouping on: "####,###.## kg" gives 8 positions, 2
// decimals and the literal " kg".
Picture ParsePicture(std::string_view picture) {
  Picture out;
  std::size_t i = 0;
  for (; i < picture.size() && (picture[i] == '#' || picture[i] == ','); ++i) {
    ++out.IntegerPositions;
    out.Grouping = out.Grouping || picture[i] == ',';
  }
  if (i < picture.size() && picture[i] == '.') {
    out.HasPoint = true;
    for (++i; i < picture.size() && picture[i] == '#'; ++i) ++out.Decimals;
  }
  out.Literal = picture.substr(i);
  return out;
}

// Places outside the stored run read as 0, which restores dropped trailing zeros and fills the gap
// after the point. 0.05 is "5" e-2 with places -1, so its two decimals are read at -1 and 0 and
// give "05".
char DigitAt(const DecimalDigits& x, int index) {
  return index >= 0 && index < x.Count ? x.Digits[index] : '0';
}

void AppendExponent(std::string& out, char letter, int exponent) {
  out += letter;
  out += exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude >= 100) out += static_cast<char>('0' + magnitude / 100);
  out += static_cast<char>('0' + magnitude / 10 % 10);
  out += static_cast<char>('0' + magnitude % 10);
}

// "%", the sign, one mantissa digit, the field's decimal places, the
// exponent: %1E+08 for "####. ", %1.000D+13 for "####,###,###.###". The
// mantissa is rounded from the 16-digit expansion, like the fixed layout.
void AppendExponentialField(std::string& out, const Picture& picture, DecimalDigits x, char letter) {
  RoundDigits(x, 1 + picture.Decimals);
  out.reserve(out.size() + static_cast<std::size_t>(picture.Decimals) + 10 + picture.Literal.size());
  out += '%';
  if (x.Negative) out += '-';
  out += x.Digits[0];
  if (picture.Decimals > 0) {
    out += '.';
    for (int j = 1; j <= picture.Decimals; ++j) out += DigitAt(x, j);
  }
  // The first digit stands for 10^(Count + Exponent - 1), also after a carry: 1995e6 at two
  // decimals rounds to "2" e9 and prints 2.00E+09.
  AppendExponent(out, letter, x.Count + x.Exponent - 1);
  out += picture.Literal;
}

void AppendFinite(std::string& out, std::string_view picture_text, double value, char letter) {
  Picture picture = ParsePicture(picture_text);
  DecimalDigits x = ExpandDigits(value);
  int places = x.Count + x.Exponent;  // P: integer digits, 0 or less below 1
  // Below 0 the first digit lies more than one place past the last printed one, so the field is
  // zero. At exactly 0 it can still round up: 0.5 without decimals becomes 1. Negative is left
  // alone, hence "-0.00".
  if (IsZero(x) || places + picture.Decimals < 0) {
    x.Digits[0] = '0';
    x.Count = 1;
    x.Exponent = 0;
  } else {
    RoundDigits(x, places + picture.Decimals);
  }
  // Measured again because a carry can add a digit, as from 999.995 to 1000 without decimals. Zero
  // counts as having no integer digits.
  places = IsZero(x) ? 0 : x.Count + x.Exponent;
  int commas = picture.Grouping && places >= 1 ? (places - 1) / 3 : 0;
  int needed = (places > 0 ? places : 0) + commas + (x.Negative ? 1 : 0);
  int width = picture.IntegerPositions;
  // Expanded afresh, since x is already rounded at the field's last decimal and must not be
  // rounded twice.
  if (needed > width + 4) return AppendExponentialField(out, picture, ExpandDigits(value), letter);

  int lead = 0;  // blanks, or the "%" of a field too wide
  bool leading_zero = false;
  if (needed <= width) {
    // The zero before the point is optional and gives way when the sign or the picture leaves no
    // room: -0.5 in "#.##" is "-.50".
    leading_zero = places <= 0 && width - needed >= 1;
    lead = width - needed - (leading_zero ? 1 : 0);
  } else {
    lead = 1;
  }
  int integer_part = (places > 0 ? places + commas : 0) + (leading_zero ? 1 : 0) + (x.Negative ? 1 : 0);
  int decimal_part = picture.HasPoint ? 1 + picture.Decimals : 0;
  std::size_t start = out.size();
  out.append(static_cast<std::size_t>(lead + integer_part + decimal_part) + picture.Literal.size(), ' ');
  // Taken after the append, which may move the buffer. The length appended must match what is
  // written from here on.
  char* p = out.data() + start + lead;
  if (needed > width) out[start] = '%';
  if (x.Negative) *p++ = '-';
  if (leading_zero) *p++ = '0';
  for (int i = 0; i < places; ++i) {
    // A comma precedes a digit when the digits left are a multiple of 3: for 1234567 at i = 1 and
    // i = 4.
    if (picture.Grouping && i > 0 && (places - i) % 3 == 0) *p++ = ',';
    *p++ = DigitAt(x, i);
  }
  if (picture.HasPoint) {
    *p++ = '.';
    for (int j = 0; j < picture.Decimals; ++j) *p++ = DigitAt(x, places + j);
  }
  picture.Literal.copy(p, picture.Literal.size());
}

// A value without digits (infinity, NaN) cannot reach the program's stored
// numbers; it still gets a marked text rather than a wrong number.
void AppendNonFinite(std::string& out, std::string_view lead, double value, std::string_view tail) {
  out += lead;
  if (std::isnan(value)) {
    out += "NAN";
  } else {
    out += value < 0 ? "-INF" : "INF";
  }
  out += tail;
}

void AppendValue(std::string& out, std::string_view picture, double value, char letter) {
  if (!std::isfinite(value)) return AppendNonFinite(out, "%", value, ParsePicture(picture).Literal);
  AppendFinite(out, picture, value, letter);
}

}  // namespace

void AppendWithPicture(std::string& text, std::string_view picture, float value) {
  // Widening is exact, so the digits are those of the 32-bit value itself.
  AppendValue(text, picture, static_cast<double>(value), 'E');
}

void AppendWithPicture(std::string& text, std::string_view picture, double value) {
  AppendValue(text, picture, value, 'D');
}

std::string FormatWithPicture(std::string_view picture, float value) {
  std::string text;
  AppendWithPicture(text, picture, value);
  return text;
}

std::string FormatWithPicture(std::string_view picture, double value) {
  std::string text;
  AppendWithPicture(text, picture, value);
  return text;
}

std::string NumberText(float value) {
  if (!std::isfinite(value)) {
    std::string text;
    // "-INF" brings its own sign; NaN compares false and gets the blank.
    AppendNonFinite(text, value < 0 ? "" : " ", value, "");
    return text;
  }
  DecimalDigits x = ExpandDigits(static_cast<double>(value));
  RoundDigits(x, 7);
  // The longest text has 12 characters, such as "-1.234568E+07" without its sign position.
  char text[16];
  int n = 0;
  text[n++] = x.Negative ? '-' : ' ';
  int count = x.Count;
  int exponent = x.Exponent;
  int places = count + exponent;
  if (IsZero(x)) {
    text[n++] = '0';
  } else if (places <= 7 && exponent >= -7) {
    // The fixed form holds up to 7 places on either side of the point: 1e-7 fits, while 1.5e-7 is
    // "15" e-8 and does not.
    if (places <= 0) text[n++] = '.';
    for (int i = places; i < 0; ++i) text[n++] = '0';
    for (int i = 0; i < count; ++i) {
      if (i == places && places > 0) text[n++] = '.';
      text[n++] = x.Digits[i];
    }
    for (int i = 0; i < exponent; ++i) text[n++] = '0';
  } else {
    text[n++] = x.Digits[0];
    if (count > 1) {
      text[n++] = '.';
      for (int i = 1; i < count; ++i) text[n++] = x.Digits[i];
    }
    int power = places - 1;
    text[n++] = 'E';
    text[n++] = power < 0 ? '-' : '+';
    if (power < 0) power = -power;
    // Two digits are enough, as 32-bit values lie between about 1E-45 and 3E+38.
    text[n++] = static_cast<char>('0' + power / 10);
    text[n++] = static_cast<char>('0' + power % 10);
  }
  return std::string(text, static_cast<std::size_t>(n));
}
