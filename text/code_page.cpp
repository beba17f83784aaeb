/*
 * Judges from counts of bytes whether a text is UTF-8, Windows-1252 or code page 850, and reads
 * and rewrites texts by that judgment. CountCodePageBytes takes a file's pieces in order and keeps
 * a sequence cut between two of them in the CodePageCount; JudgeCodePage turns the counts into a
 * FileCoding after the last piece. Recode and AsUtf8 walk a text with NextCharacter and step on by
 * the length it returns. The two tables serve both directions: by index from byte to character, by
 * search from character to byte.
 */
#include "text/code_page.h"

#include <array>
#include <cstring>

#include "text/utf8.h"

namespace {

// Bytes 128 to 255 as Unicode characters.
constexpr std::array<char32_t, 128> kWindows1252 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
// Entry i is byte 128 + i, so the order is the mapping: byte 0x84 is entry 4, 0x00E4 (ä). No entry
// is U+FFFD here, while the table above has five.
constexpr std::array<char32_t, 128> kCodePage850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Every page but 850 gets the Windows-1252 table, kUtf8 too, so callers deal with UTF-8 before
// they ask.
const std::array<char32_t, 128>& TableOf(CodePage page) {
  return page == CodePage::kCp850 ? kCodePage850 : kWindows1252;
}

// The umlauts and ß of each page, which tell 850 from Windows-1252.
bool IsUmlaut850(unsigned char b) {
  return b == 0x81 || b == 0x84 || b == 0x8E || b == 0x94 || b == 0x99 || b == 0x9A || b == 0xE1;
}
bool IsUmlaut1252(unsigned char b) {
  return b == 0xC4 || b == 0xD6 || b == 0xDC || b == 0xDF || b == 0xE4 || b == 0xF6 || b == 0xFC;
}

// The two umlaut sets share no byte, so a stray byte raises one count at most, and most stray
// bytes raise none.
void CountStray(CodePageCount& count, unsigned char b) {
  count.Umlauts850 += IsUmlaut850(b);
  count.Umlauts1252 += IsUmlaut1252(b);
}

// The bytes so far of a sequence cut by a piece's end could still be valid.
bool MayBeUtf8Start(std::string_view bytes) {
  auto lead = static_cast<unsigned char>(bytes[0]);
  // 0x80 to 0xC1 and 0xF5 upward lead no valid sequence. Bytes that already reach the full length
  // are not cut but wrong, hence false.
  std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || bytes.size() >= length) return false;
  if (bytes.size() >= 2) {
    // The second byte has a narrower range after four leads: 0xE0 and 0xF0 would else allow
    // overlong forms, 0xED surrogates, and 0xF4 characters beyond U+10FFFF.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    auto second = static_cast<unsigned char>(bytes[1]);
    if (second < low || second > high) return false;
  }
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

// Finishes a carried sequence with the first bytes of the next piece;
// returns how many of them it took.
std::size_t FinishCarry(CodePageCount& count, std::string_view bytes) {
  // Works on a copy of the carry filled up to four bytes, the longest sequence. With E2 82 carried
  // and a piece starting AC 35, the length is 3 and 1 is returned, so counting goes on at 35.
  std::string joined(reinterpret_cast<const char*>(count.Carry), count.CarryLength);
  std::size_t taken = 0;
  while (joined.size() < 4 && taken < bytes.size()) joined.push_back(bytes[taken++]);
  std::size_t carried = count.CarryLength;
  count.CarryLength = 0;
  std::size_t length = Utf8CharacterLength(joined);
  if (length > carried) {
    count.High += static_cast<std::int64_t>(length);
    count.InUtf8 += static_cast<std::int64_t>(length);
    return length - carried;
  }
  // At most three bytes get here, since four are never a cut start, so they fit Carry. An empty
  // piece leaves the carry as it was.
  if (MayBeUtf8Start(joined) && taken == bytes.size()) {
    // Still cut: the piece was shorter than the sequence.
    for (std::size_t i = 0; i < joined.size(); ++i) count.Carry[i] = static_cast<unsigned char>(joined[i]);
    count.CarryLength = joined.size();
    return taken;
  }
  // The lead and its continuation bytes are stray; continuation bytes lead nothing.
  count.High += static_cast<std::int64_t>(carried);
  for (std::size_t i = 0; i < carried; ++i) CountStray(count, static_cast<unsigned char>(joined[i]));
  // The bytes borrowed from the new piece were only looked at; 0 leaves them to the caller's scan,
  // which counts them once.
  return 0;
}

// The bytes from at on below 128, eight at a time: most of a text.
std::size_t SkipAscii(std::string_view bytes, std::size_t at) {
  // The top bit of each of eight bytes. The mask is the same in every byte, so the byte order of
  // the machine does not matter.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  while (at + 8 <= bytes.size()) {
    std::uint64_t word;
    // Copied because the text may start at any address, where reading a 64-bit word directly could
    // be misaligned.
    std::memcpy(&word, bytes.data() + at, sizeof word);
    if ((word & kHighBits) != 0) break;
    at += 8;
  }
  while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) < 0x80) ++at;
  return at;
}

}  // namespace

void CountCodePageBytes(CodePageCount& count, std::string_view bytes) {
  // Markup bytes are below 128 and never part of a longer UTF-8 sequence, so a plain search of
  // each piece finds them wherever it was cut. Once one is met, later pieces are not searched.
  if (!count.Markup) {
    for (char markup : {'<', '>', '"', '&'}) {
      if (std::memchr(bytes.data(), markup, bytes.size()) != nullptr) count.Markup = true;
    }
  }
  // The carry goes first: its missing bytes stand at the start of this piece and would count as
  // stray if the scan met them alone.
  std::size_t at = count.CarryLength > 0 ? FinishCarry(count, bytes) : 0;
  while ((at = SkipAscii(bytes, at)) < bytes.size()) {
    auto b = static_cast<unsigned char>(bytes[at]);
    std::size_t length = Utf8CharacterLength(bytes.substr(at));
    if (length > 0) {
      count.High += static_cast<std::int64_t>(length);
      count.InUtf8 += static_cast<std::int64_t>(length);
      at += length;
    } else if (MayBeUtf8Start(bytes.substr(at))) {
      // The cut start runs to the piece's end, at most three bytes, so nothing is left to scan. It
      // enters High only when it is finished or found stray.
      count.CarryLength = bytes.size() - at;
      for (std::size_t i = 0; i < count.CarryLength; ++i) count.Carry[i] = static_cast<unsigned char>(bytes[at + i]);
      return;
    } else {
      ++count.High;
      CountStray(count, b);
      // Steps over one byte only, as the next may lead a sequence of its own: in E4 C3 A4 the E4
      // is stray and C3 A4 is still a valid ä.
      ++at;
    }
  }
}

// Changes count: a leftover carry is moved into the stray counts and cleared, so a second call
// does not count it twice.
FileCoding JudgeCodePage(CodePageCount& count, bool marked) {
  if (count.CarryLength > 0) {
    // A sequence cut by the file's end is stray.
    count.High += static_cast<std::int64_t>(count.CarryLength);
    for (std::size_t i = 0; i < count.CarryLength; ++i) CountStray(count, count.Carry[i]);
    count.CarryLength = 0;
  }
  FileCoding coding;
  coding.Plain = count.High == 0 && !marked;
  coding.StrayBytes = count.InUtf8 < count.High;
  coding.Markup = count.Markup;
  // Set for a UTF-8 file too, whose stray bytes are read in this page. A tie goes to Windows-1252.
  coding.Stray = count.Umlauts850 > count.Umlauts1252 ? CodePage::kCp850 : CodePage::kWindows1252;
  // Nine tenths in whole numbers: 18 of 20 gives 180 >= 180, UTF-8; 18 of 21 gives 180 < 189, not.
  // With no byte above 127, 0 >= 0 holds.
  bool utf8 = marked || count.InUtf8 * 10 >= count.High * 9;
  coding.Page = utf8 ? CodePage::kUtf8 : coding.Stray;
  return coding;
}

char32_t CharacterOfByte(CodePage page, unsigned char byte) {
  // Both tables start at byte 128; a lower byte would index before them.
  if (byte < 0x80) return byte;
  return TableOf(page)[byte - 0x80];
}

TextCharacter NextCharacter(std::string_view text, const FileCoding& coding) {
  auto lead = static_cast<unsigned char>(text[0]);
  // ASCII is flagged Utf8 whatever the page, so it can be copied unchanged into any UTF-8 text.
  if (lead < 0x80) return {lead, 1, true};
  if (coding.Page == CodePage::kUtf8) {
    if (std::size_t length = Utf8CharacterLength(text); length > 0) {
      // The shift leaves the lead's own bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
      // C3 A4 gives 3, then 3 * 64 + 0x24 = 0xE4.
      char32_t code = lead & (0x7F >> length);
      for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
      return {code, length, true};
    }
    return {CharacterOfByte(coding.Stray, lead), 1, false};
  }
  return {CharacterOfByte(coding.Page, lead), 1, false};
}

// Each further byte takes six bits: 0x20AC becomes E2 82 AC. U+FFFD is written like any other
// character, as EF BF BD.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool AppendInCodePage(std::string& out, char32_t code, CodePage page) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
    return true;
  }
  if (page == CodePage::kUtf8) {
    // UTF-8 could encode U+FFFD, but here it stands for a byte without a character, which counts
    // as lacking in every page.
    if (code == kReplacementCharacter) {
      out.push_back('?');
      return false;
    }
    AppendUtf8(out, code);
    return true;
  }
  const auto& table = TableOf(page);
  // The Windows-1252 table holds U+FFFD itself, so a search for it would match and write byte 0x81
  // as if it were a character.
  if (code != kReplacementCharacter) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] == code) {
        out.push_back(static_cast<char>(0x80 + i));
        return true;
      }
    }
  }
  out.push_back('?');
  return false;
}

std::string Recode(std::string_view text, const FileCoding& from, CodePage to, std::int64_t* lacking) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    TextCharacter c = NextCharacter(text.substr(at), from);
    // A valid sequence is copied as it stands, so a U+FFFD that the text itself spells out in
    // UTF-8 survives and is not counted as lacking.
    if (c.Utf8 && to == CodePage::kUtf8) {
      out.append(text.substr(at, c.Length));
    } else if (!AppendInCodePage(out, c.Code, to) && lacking != nullptr) {
      // Adds to the caller's number without resetting it, so one counter can run over several
      // texts.
      ++*lacking;
    }
    at += c.Length;
  }
  return out;
}

// Unlike Recode to UTF-8, a byte without a character becomes U+FFFD instead of '?', and nothing is
// counted.
std::string AsUtf8(std::string_view text, const FileCoding& coding) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    TextCharacter c = NextCharacter(text.substr(at), coding);
    if (c.Utf8) {
      out.append(text.substr(at, c.Length));
    } else {
      AppendUtf8(out, c.Code);
    }
    at += c.Length;
  }
  return out;
}

std::string_view CodePageName(CodePage page) {
  switch (page) {
    case CodePage::kUtf8: return "UTF-8";
    case CodePage::kWindows1252: return "Windows-1252";
    case CodePage::kCp850: return "850";
  }
  return "";
}
