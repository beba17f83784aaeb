// The two number forms on arbitrary values: FormatWithPicture keeps the
// width of every picture of the program unless it marks an overflow with
// "%", ends with the picture's literal text and shows the value to its
// last decimal place; NumberText reads back to 7 significant digits.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "text/failure.h"
#include "text/number_text.h"
#include "text/read_number.h"

namespace {

constexpr Site kSiteFuzz = 0x7002;

struct Picture {
  std::string_view Text;
  std::size_t FieldWidth;  // the numeric field, before the literal text
  int Decimals;
};

constexpr Picture kPictures[] = {
    {"####. ", 5, 0},
    {"####,###,###.### m^3", 16, 3},
    {"##,###,###,###.## kg", 17, 2},
    {"####,###,###.## Euro", 15, 2},
    {"####,###,###,###,###", 20, 0},
    {"##,###,### cm^3/Buch", 10, 0},
    {"#,###,###,### g/Buch", 13, 0},
    {"###,###.## Euro/Buch", 10, 2},
    {"###############.## %", 18, 2},
};

void CheckPicture(const Picture& picture, double value, const std::string& shown) {
  std::string_view literal = picture.Text.substr(picture.FieldWidth);
  if (shown.size() < literal.size() || shown.compare(shown.size() - literal.size(), literal.size(), literal) != 0) {
    std::abort();
  }
  if (!shown.empty() && shown[0] == '%') return;
  if (shown.size() != picture.Text.size()) std::abort();
  std::string digits;
  for (char c : std::string_view(shown).substr(0, picture.FieldWidth)) {
    if (c != ',') digits.push_back(c);
  }
  double read = ReadNumber(digits, kSiteFuzz);
  // Rounded at the last decimal place, after the 16-digit expansion.
  double tolerance = 0.5 * std::pow(10.0, -picture.Decimals) * (1 + 1e-9) + std::fabs(value) * 1e-15;
  if (!(std::fabs(read - value) <= tolerance)) std::abort();
}

void CheckNumberText(float value) {
  std::string text = NumberText(value);
  if (text.size() < 2 || (text[0] != ' ' && text[0] != '-')) std::abort();
  if ((text[0] == '-') != (value < 0)) std::abort();
  double read = ReadNumber(text, kSiteFuzz);
  double exact = static_cast<double>(value);
  if (!(std::fabs(read - exact) <= std::fabs(exact) * 5e-7 * (1 + 1e-9))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  double wide;
  float narrow;
  std::memcpy(&wide, bytes, sizeof wide);
  std::memcpy(&narrow, bytes, sizeof narrow);
  try {
    if (std::isfinite(narrow)) {
      for (const Picture& picture : kPictures) {
        CheckPicture(picture, narrow, FormatWithPicture(picture.Text, narrow));
      }
      CheckNumberText(narrow);
    }
    if (std::isfinite(wide)) {
      for (const Picture& picture : kPictures) {
        CheckPicture(picture, wide, FormatWithPicture(picture.Text, wide));
      }
    }
  } catch (const RunFailure&) {
    std::abort();  // neither form fails, and what they print reads back
  }
  return 0;
}
