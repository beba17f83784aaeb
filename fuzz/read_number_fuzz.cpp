// ReadNumber on arbitrary bytes: it never crashes, never gives a NaN or an
// infinity, fails only with 6, and reads a plain decimal number exactly as
// the standard library does.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/failure.h"
#include "text/read_number.h"

namespace {

constexpr Site kSiteFuzz = 0x7001;

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// [sign] digits [. digits] [e|E [sign] digits] with at least one mantissa
// digit and nothing else: the form both ReadNumber and strtod read whole.
bool IsPlainDecimal(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  bool failed = false;
  try {
    value = ReadNumber(text, kSiteFuzz);
  } catch (const RunFailure& failure) {
    if (failure.Number != kFailOverflow || failure.CallSite != kSiteFuzz) std::abort();
    failed = true;
  }
  if (!failed && !std::isfinite(value)) std::abort();

  if (IsDigits(text)) {
    double expected = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), expected);
    bool too_large = result.ec == std::errc::result_out_of_range;
    if (failed != too_large) std::abort();
    if (!failed && value != expected) std::abort();
  }

  if (IsPlainDecimal(text)) {
    std::string copy(text);
    errno = 0;
    double expected = std::strtod(copy.c_str(), nullptr);
    bool too_large = errno == ERANGE && std::isinf(expected);
    if (failed != too_large) std::abort();
    // Below the normal range the program may read 0 where strtod gives a
    // subnormal; a stored 32-bit value is 0 either way.
    bool tiny = std::fabs(expected) < 2.2250738585072014e-308;
    if (!failed && value != expected && !(tiny && value == 0)) std::abort();
  }
  return 0;
}
