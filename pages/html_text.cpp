#include "pages/html_text.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/utf8.h"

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

char* PutReference(char* out, char32_t code) {
  char digits[8];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + code % 10);
    code /= 10;
  } while (code > 0);
  *out++ = '&';
  *out++ = '#';
  while (count > 0) *out++ = digits[--count];
  *out++ = ';';
  return out;
}

// The references of the bytes above 127 of a one-byte code page, made once:
// the pages of such an export write one for nearly every letter.
struct ByteReference {
  char Text[8];
  std::size_t Length;
};
using ByteReferences = std::array<ByteReference, 128>;

ByteReferences ReferencesOf(CodePage page) {
  ByteReferences references{};
  for (std::size_t i = 0; i < references.size(); ++i) {
    char* end = PutReference(references[i].Text, CharacterOfByte(page, static_cast<unsigned char>(0x80 + i)));
    references[i].Length = static_cast<std::size_t>(end - references[i].Text);
  }
  return references;
}
const ByteReferences kWindows1252References = ReferencesOf(CodePage::kWindows1252);
const ByteReferences kCp850References = ReferencesOf(CodePage::kCp850);

template <std::size_t N>
char* Put(char* out, const char (&literal)[N]) {
  std::memcpy(out, literal, N - 1);
  return out + N - 1;
}

// The bytes of a word that hold the value of each byte of `repeated`.
constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
[[gnu::always_inline]] inline constexpr std::uint64_t Equal(std::uint64_t word, std::uint64_t repeated) {
  std::uint64_t x = word ^ repeated;
  return (x - kOnes) & ~x & kHighs;
}

// The high bit of each byte of word that is escaped, or may be when a byte
// before it is: the lowest set bit always marks the first escaped byte.
[[gnu::always_inline]] inline std::uint64_t EscapedBytes(std::uint64_t word) {
  return (word & kHighs) | Equal(word, kOnes * '<') | Equal(word, kOnes * '>') | Equal(word, kOnes * '"') |
         Equal(word, kOnes * '&');
}

[[gnu::always_inline]] inline std::uint64_t Word(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}
[[gnu::always_inline]] inline std::uint64_t Word4(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

#if defined(__SSE2__)
// The escaped bytes of sixteen, one bit each.
[[gnu::always_inline]] inline unsigned EscapedIn16(const char* at) {
  __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  __m128i angles = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>')));
  __m128i others = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')));
  __m128i found = _mm_or_si128(angles, others);
  // The high bit is set in bytes above 127.
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(found, bytes)));
}
#endif

// The bytes from at on before the first escaped one, sixteen at a time
// where the machine compares so many at once, then eight at a time.
std::size_t PlainBytes(const char* at, const char* end) {
  const char* from = at;
#if defined(__SSE2__)
  for (; end - at >= 16; at += 16) {
    if (unsigned mask = EscapedIn16(at); mask != 0) {
      return static_cast<std::size_t>(at - from) + static_cast<std::size_t>(std::countr_zero(mask));
    }
  }
#endif
  for (; end - at >= 8; at += 8) {
    if (std::uint64_t found = EscapedBytes(Word(at)); found != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(at - from) + static_cast<std::size_t>(std::countr_zero(found) / 8);
      }
      break;
    }
  }
  while (at < end && !kEscaped[static_cast<unsigned char>(*at)]) ++at;
  return static_cast<std::size_t>(at - from);
}

}  // namespace

bool NeedsHtmlEscape(std::string_view text) {
  // Most texts are short: they are looked at in a few words, the last one
  // overlapping the one before, with no loop over single bytes.
  const char* at = text.data();
  std::size_t size = text.size();
#if defined(__SSE2__)
  if (size >= 16) {
    for (std::size_t i = 0; i + 16 <= size; i += 16) {
      if (EscapedIn16(at + i) != 0) return true;
    }
    return EscapedIn16(at + size - 16) != 0;
  }
#endif
  if (size >= 8) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      if (EscapedBytes(Word(at + i)) != 0) return true;
    }
    return EscapedBytes(Word(at + size - 8)) != 0;
  }
  if (size >= 4) {
    // Two words of four bytes, the rest of the word zero, which is no
    // escaped byte.
    return (EscapedBytes(Word4(at)) | EscapedBytes(Word4(at + size - 4))) != 0;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (kEscaped[static_cast<unsigned char>(at[i])]) return true;
  }
  return false;
}

bool NeedsHtmlEscapeInUtf8Page(std::string_view text) {
  if (!NeedsHtmlEscape(text)) return false;
  const char* end = text.data() + text.size();
  for (const char* at = text.data(); at < end;) {
    at += PlainBytes(at, end);
    if (at == end) return false;
    if (static_cast<unsigned char>(*at) < 0x80) return true;  // <, >, " or &
    std::size_t length = Utf8CharacterLength(std::string_view(at, static_cast<std::size_t>(end - at)));
    if (length == 0) return true;
    at += length;
  }
  return false;
}

bool NeedsHtmlEscapeInExport(std::string_view text, const FileCoding& export_coding) {
  bool utf8_page = export_coding.Page == CodePage::kUtf8;
  if (!export_coding.Markup && export_coding.Plain) return false;
  if (!export_coding.Markup && utf8_page && !export_coding.StrayBytes) {
    // The text's last sequence, which a cut may have split.
    std::size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0 || static_cast<unsigned char>(text[lead - 1]) < 0x80) return false;
    return Utf8CharacterLength(text.substr(lead - 1)) != text.size() - lead + 1;
  }
  return utf8_page ? NeedsHtmlEscapeInUtf8Page(text) : NeedsHtmlEscape(text);
}

char* PutHtmlText(char* out, std::string_view text, const FileCoding& coding, bool utf8_page) {
  const ByteReferences* references = coding.Page == CodePage::kWindows1252 ? &kWindows1252References
                                     : coding.Page == CodePage::kCp850     ? &kCp850References
                                                                           : nullptr;
  std::size_t at = 0;
  while (at < text.size()) {
    // The bytes that stand as they are go in as they are read; a long run
    // of them is looked for many at a time and copied at once.
    auto b = static_cast<unsigned char>(text[at]);
    if (!kEscaped[b]) {
      if (text.size() - at >= 16) {
        std::size_t plain = PlainBytes(text.data() + at, text.data() + text.size());
        std::memcpy(out, text.data() + at, plain);
        out += plain;
        at += plain;
      } else {
        *out++ = static_cast<char>(b);
        ++at;
      }
      continue;
    }
    switch (b) {
      case '<': out = Put(out, "&lt;"); ++at; continue;
      case '>': out = Put(out, "&gt;"); ++at; continue;
      case '"': out = Put(out, "&quot;"); ++at; continue;
      case '&':
        out = BeginsReference(text.substr(at)) ? Put(out, "&") : Put(out, "&amp;");
        ++at;
        continue;
      default: break;
    }
    if (references != nullptr) {
      const ByteReference& reference = (*references)[b - 0x80];
      std::memcpy(out, reference.Text, sizeof reference.Text);  // a fixed move; Length counts
      out += reference.Length;
      ++at;
      continue;
    }
    // A UTF-8 sequence that stands as it is needs no decoding.
    if (utf8_page && coding.Page == CodePage::kUtf8) {
      if (std::size_t length = Utf8CharacterLength(text.substr(at)); length > 0) {
        std::memcpy(out, text.data() + at, length);
        out += length;
        at += length;
        continue;
      }
    }
    TextCharacter c = NextCharacter(text.substr(at), coding);
    if (c.Utf8 && utf8_page) {
      std::memcpy(out, text.data() + at, c.Length);
      out += c.Length;
    } else {
      out = PutReference(out, c.Code);
    }
    at += c.Length;
  }
  return out;
}

void AppendHtmlText(std::string& out, std::string_view text, const FileCoding& coding, bool utf8_page) {
  std::size_t start = out.size();
  out.resize(start + kHtmlGrowth * text.size());
  char* end = PutHtmlText(out.data() + start, text, coding, utf8_page);
  out.resize(static_cast<std::size_t>(end - out.data()));
}
