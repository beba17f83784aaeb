#include "pages/html_text.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  escaped['<'] = escaped['>'] = escaped['"'] = escaped['&'] = true;
  for (std::size_t b = 0x80; b < escaped.size(); ++b) escaped[b] = true;
  return escaped;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHexDigit(char c) { return IsDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

// The bytes from `from` on that are all `is`, then whether a ';' ends them.
template <typename Is>
bool RunEndsWithSemicolon(std::string_view text, std::size_t from, Is is) {
  std::size_t at = from;
  while (at < text.size() && is(text[at])) ++at;
  return at > from && at < text.size() && text[at] == ';';
}

// Whether the & at the start of text begins a character reference that a
// seller may have typed on purpose: &name; or &#digits; or &#xhex;.
bool BeginsReference(std::string_view text) {
  if (text.size() < 3) return false;
  if (IsLetter(text[1])) {
    return RunEndsWithSemicolon(text, 1, [](char c) { return IsLetter(c) || IsDigit(c); });
  }
  if (text[1] != '#') return false;
  if ((text[2] | 0x20) == 'x') return RunEndsWithSemicolon(text, 3, IsHexDigit);
  return RunEndsWithSemicolon(text, 2, IsDigit);
}

void AppendReference(std::string& out, char32_t code) {
  char digits[8];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + code % 10);
    code /= 10;
  } while (code > 0);
  out.append("&#");
  while (count > 0) out.push_back(digits[--count]);
  out.push_back(';');
}

}  // namespace

bool NeedsHtmlEscape(std::string_view text) {
  // Compares rather than the table, so that the compiler can look at many
  // bytes at once.
  unsigned char found = 0;
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    found |= static_cast<unsigned char>((b >> 7) | (b == '<') | (b == '>') | (b == '"') | (b == '&'));
  }
  return found != 0;
}

void AppendHtmlText(std::string& out, std::string_view text, const FileCoding& coding, bool utf8_page) {
  std::size_t at = 0;
  while (at < text.size()) {
    // The run of bytes that stand as they are goes in at once.
    std::size_t plain = at;
    while (plain < text.size() && !kEscaped[static_cast<unsigned char>(text[plain])]) ++plain;
    out.append(text.substr(at, plain - at));
    at = plain;
    if (at == text.size()) break;
    switch (text[at]) {
      case '<': out.append("&lt;"); ++at; continue;
      case '>': out.append("&gt;"); ++at; continue;
      case '"': out.append("&quot;"); ++at; continue;
      case '&':
        out.append(BeginsReference(text.substr(at)) ? "&" : "&amp;");
        ++at;
        continue;
      default: break;
    }
    TextCharacter c = NextCharacter(text.substr(at), coding);
    if (c.Utf8 && utf8_page) {
      out.append(text.substr(at, c.Length));
    } else {
      AppendReference(out, c.Code);
    }
    at += c.Length;
  }
}
