/*
 * Compares, trims and searches byte texts, and ends the run when a text is over the limit. The
 * trimming functions return views into the caller's bytes, which must outlive the result;
 * LowerCase makes a copy.
 */
#include "text/byte_text.h"

#include <algorithm>

void FailTextLimit(Site site) { Fail(kFailIllegalCall, kOpTextLimit, site); }

void CheckLimit(const std::string& text, Site site) {
  if (text.size() > kMaxTextLength) FailTextLimit(site);
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualsLower(std::string_view text, std::string_view lower_word) {
  if (text.size() != lower_word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (LowerAscii(text[i]) != lower_word[i]) return false;
  }
  return true;
}

bool EqualsCaseBlind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Both sides are folded, but bytes outside A-Z stay as they are, so "\xC4" and "\xE4" differ.
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool HasNonBlank(std::string_view text) { return !IsBlank(text); }

std::string_view TrimLeadingBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  // Empty or all-blank text gives npos, a start at which substr would throw.
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  // last is an index, so the length is one more: "ab  " has last 1 and keeps 2 bytes.
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view TrimBlanks(std::string_view text) { return TrimTrailingBlanks(TrimLeadingBlanks(text)); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool HasControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    auto byte = static_cast<unsigned char>(c);
    // A tab (9) counts, byte 0 and byte 127 do not.
    return byte >= 1 && byte <= 31;
  });
}
