#ifndef TOMEDESK_PLATFORM_TERMINAL_VIEW_H_
#define TOMEDESK_PLATFORM_TERMINAL_VIEW_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/code_page.h"

// What a terminal is sent for the bytes the program prints. The printed
// bytes themselves stay code page 850 (a redirected console gets them
// unchanged); a terminal of today reads UTF-8 and obeys control codes, so
// it gets a view in which no byte of a text is a control code.

// Where a printed text comes from: the program itself, whose texts are
// code page 850, or a file of the seller's, whose texts read in that file's
// coding (text/code_page.h).
struct TextOrigin {
  bool FromFile = false;
  FileCoding Coding;
};
inline constexpr TextOrigin kProgramText{};
inline TextOrigin FileText(const FileCoding& coding) { return {true, coding}; }

// Appends to `view` what the terminal is sent for the first `shown` bytes
// of `text` (all of them when `shown` is beyond its end).
//
// Code page 850 view, for every text of the program: bytes 128 to 255 as
// the UTF-8 of their code page 850 letters; bytes 0 to 31 other than TAB,
// CR and LF, and 127, as the glyphs a DOS console shows for them.
//   "Ger\x84te" -> "Geräte",  "\x1b[2J" -> "←[2J",  "\x7f" -> "⌂"
//
// File view, for a text of a file: every character as the file's coding
// reads it. In a UTF-8 file a valid sequence is the UTF-8 it is, the C1
// controls U+0080 to U+009F shown as U+FFFD; a character that `shown`
// splits (the text goes on to complete it) is left out; any other byte
// above 127 is its character in the file's page (the Stray page of a UTF-8
// file), U+FFFD where the page has none. C0 controls and 127 as above.
//   (UTF-8, "Grüße", shown 3) -> "Gr",  (UTF-8, "a\xC2\x9B") -> "a\uFFFD"
//   (Windows-1252, "Gr\xFC\xDF") -> "Grüß",  (850, "Gr\x81\xE1") -> "Grüß"
void AppendTerminalView(std::string& view, std::string_view text, const TextOrigin& origin,
                        std::size_t shown = std::string_view::npos);

// The code page 850 view of one byte, in static storage: what the view
// above gives a program's text byte by byte, without memory of its own.
std::string_view CodePageGlyph(unsigned char byte);

#endif  // TOMEDESK_PLATFORM_TERMINAL_VIEW_H_
