#include "platform/terminal_view.h"

#include <algorithm>
#include <array>


namespace {

// The glyphs a DOS console shows for bytes 0 to 31 (0 is a blank cell).
// TAB, LF and CR keep their work on a terminal too.
constexpr std::array<const char*, 32> kControlGlyphs = {
    " ", "\xE2\x98\xBA", "\xE2\x98\xBB", "\xE2\x99\xA5", "\xE2\x99\xA6", "\xE2\x99\xA3", "\xE2\x99\xA0", "\xE2\x80\xA2",
    "\xE2\x97\x98", "\t", "\n", "\xE2\x99\x82", "\xE2\x99\x80", "\r", "\xE2\x99\xAB", "\xE2\x98\xBC",
    "\xE2\x96\xBA", "\xE2\x97\x84", "\xE2\x86\x95", "\xE2\x80\xBC", "\xC2\xB6", "\xC2\xA7", "\xE2\x96\xAC", "\xE2\x86\xA8",
    "\xE2\x86\x91", "\xE2\x86\x93", "\xE2\x86\x92", "\xE2\x86\x90", "\xE2\x88\x9F", "\xE2\x86\x94", "\xE2\x96\xB2", "\xE2\x96\xBC",
};

constexpr std::string_view kDeleteGlyph = "\xE2\x8C\x82";     // byte 127: a small house
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";     // U+FFFD, for a C1 control

// Code page 850 bytes 128 to 255 as UTF-8, the way a DOS console shows them.
constexpr std::array<const char*, 128> kCodePage850 = {
    "\xC3\x87", "\xC3\xBC", "\xC3\xA9", "\xC3\xA2", "\xC3\xA4", "\xC3\xA0", "\xC3\xA5", "\xC3\xA7",
    "\xC3\xAA", "\xC3\xAB", "\xC3\xA8", "\xC3\xAF", "\xC3\xAE", "\xC3\xAC", "\xC3\x84", "\xC3\x85",
    "\xC3\x89", "\xC3\xA6", "\xC3\x86", "\xC3\xB4", "\xC3\xB6", "\xC3\xB2", "\xC3\xBB", "\xC3\xB9",
    "\xC3\xBF", "\xC3\x96", "\xC3\x9C", "\xC3\xB8", "\xC2\xA3", "\xC3\x98", "\xC3\x97", "\xC6\x92",
    "\xC3\xA1", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA", "\xC3\xB1", "\xC3\x91", "\xC2\xAA", "\xC2\xBA",
    "\xC2\xBF", "\xC2\xAE", "\xC2\xAC", "\xC2\xBD", "\xC2\xBC", "\xC2\xA1", "\xC2\xAB", "\xC2\xBB",
    "\xE2\x96\x91", "\xE2\x96\x92", "\xE2\x96\x93", "\xE2\x94\x82", "\xE2\x94\xA4", "\xC3\x81", "\xC3\x82", "\xC3\x80",
    "\xC2\xA9", "\xE2\x95\xA3", "\xE2\x95\x91", "\xE2\x95\x97", "\xE2\x95\x9D", "\xC2\xA2", "\xC2\xA5", "\xE2\x94\x90",
    "\xE2\x94\x94", "\xE2\x94\xB4", "\xE2\x94\xAC", "\xE2\x94\x9C", "\xE2\x94\x80", "\xE2\x94\xBC", "\xC3\xA3", "\xC3\x83",
    "\xE2\x95\x9A", "\xE2\x95\x94", "\xE2\x95\xA9", "\xE2\x95\xA6", "\xE2\x95\xA0", "\xE2\x95\x90", "\xE2\x95\xAC", "\xC2\xA4",
    "\xC3\xB0", "\xC3\x90", "\xC3\x8A", "\xC3\x8B", "\xC3\x88", "\xC4\xB1", "\xC3\x8D", "\xC3\x8E",
    "\xC3\x8F", "\xE2\x94\x98", "\xE2\x94\x8C", "\xE2\x96\x88", "\xE2\x96\x84", "\xC2\xA6", "\xC3\x8C", "\xE2\x96\x80",
    "\xC3\x93", "\xC3\x9F", "\xC3\x94", "\xC3\x92", "\xC3\xB5", "\xC3\x95", "\xC2\xB5", "\xC3\xBE",
    "\xC3\x9E", "\xC3\x9A", "\xC3\x9B", "\xC3\x99", "\xC3\xBD", "\xC3\x9D", "\xC2\xAF", "\xC2\xB4",
    "\xC2\xAD", "\xC2\xB1", "\xE2\x80\x97", "\xC2\xBE", "\xC2\xB6", "\xC2\xA7", "\xC3\xB7", "\xC2\xB8",
    "\xC2\xB0", "\xC2\xA8", "\xC2\xB7", "\xC2\xB9", "\xC2\xB3", "\xC2\xB2", "\xE2\x96\xA0", "\xC2\xA0",
};

// The bytes below 128 as themselves, for a view of one of them.
constexpr std::array<char, 128> kAsciiBytes = [] {
  std::array<char, 128> bytes{};
  for (std::size_t c = 0; c < bytes.size(); ++c) bytes[c] = static_cast<char>(c);
  return bytes;
}();

// A byte below 128 as the terminal is sent it: controls as their glyphs.
void AppendAscii(std::string& view, unsigned char c) {
  if (c < kControlGlyphs.size()) {
    view.append(kControlGlyphs[c]);
  } else if (c == 127) {
    view.append(kDeleteGlyph);
  } else {
    view.push_back(static_cast<char>(c));
  }
}

void AppendCodePageView(std::string& view, std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c < 128) {
      AppendAscii(view, c);
    } else {
      view.append(kCodePage850[c - 128]);
    }
  }
}

// The characters that begin in the first `shown` bytes, as the file's
// coding reads them.
void AppendFileView(std::string& view, std::string_view text, const FileCoding& coding, std::size_t shown) {
  for (std::size_t at = 0; at < shown;) {
    TextCharacter c = NextCharacter(text.substr(at), coding);
    if (c.Utf8 && at + c.Length > shown) return;  // split by the cut: left out
    if (c.Length == 1 && c.Code < 128) {
      AppendAscii(view, static_cast<unsigned char>(c.Code));
    } else if (c.Code >= 0x80 && c.Code <= 0x9F) {
      view.append(kReplacement);
    } else if (c.Utf8) {
      view.append(text.substr(at, c.Length));
    } else {
      AppendUtf8(view, c.Code);
    }
    at += c.Length;
  }
}

}  // namespace

std::string_view CodePageGlyph(unsigned char byte) {
  if (byte >= 128) return kCodePage850[byte - 128];
  if (byte < kControlGlyphs.size()) return kControlGlyphs[byte];
  if (byte == 127) return kDeleteGlyph;
  return {&kAsciiBytes[byte], 1};
}

void AppendTerminalView(std::string& view, std::string_view text, const TextOrigin& origin, std::size_t shown) {
  shown = std::min(shown, text.size());
  if (origin.FromFile) return AppendFileView(view, text, origin.Coding, shown);
  AppendCodePageView(view, text.substr(0, shown));
}
