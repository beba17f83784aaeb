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

// Code page 850 bytes 128 to 255 as UTF-8, the way a DOS console shows
// them: made once from the code page's characters.
const std::array<std::string, 128>& CodePage850Glyphs() {
  static const std::array<std::string, 128> glyphs = [] {
    std::array<std::string, 128> made;
    for (std::size_t i = 0; i < made.size(); ++i) {
      AppendUtf8(made[i], CharacterOfByte(CodePage::kCp850, static_cast<unsigned char>(0x80 + i)));
    }
    return made;
  }();
  return glyphs;
}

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
      view.append(CodePage850Glyphs()[c - 128]);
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
  if (byte >= 128) return CodePage850Glyphs()[byte - 128];
  if (byte < kControlGlyphs.size()) return kControlGlyphs[byte];
  if (byte == 127) return kDeleteGlyph;
  return {&kAsciiBytes[byte], 1};
}

void AppendTerminalView(std::string& view, std::string_view text, const TextOrigin& origin, std::size_t shown) {
  shown = std::min(shown, text.size());
  if (origin.FromFile) return AppendFileView(view, text, origin.Coding, shown);
  AppendCodePageView(view, text.substr(0, shown));
}
