#ifndef TOMEDESK_PLATFORM_TERMINAL_VIEW_H_
#define TOMEDESK_PLATFORM_TERMINAL_VIEW_H_

#include <cstddef>
#include <string>
#include <string_view>

// What a terminal is sent for the bytes the program prints. The printed
// bytes themselves stay code page 850 (a redirected console gets them
// unchanged); a terminal of today reads UTF-8 and obeys control codes, so
// it gets a view in which no byte of a text is a control code.

enum class TextOrigin {
  Program,  // the program's own texts, and names from its settings and list
  Export,   // a field taken from an export, often UTF-8 from a spreadsheet
};

// Appends to `view` what the terminal is sent for the first `shown` bytes
// of `text` (all of them when `shown` is beyond its end).
//
// Code page 850 view, for every text of the program: bytes 128 to 255 as
// the UTF-8 of their code page 850 letters; bytes 0 to 31 other than TAB,
// CR and LF, and 127, as the glyphs a DOS console shows for them.
//   "Ger\x84te" -> "Geräte",  "\x1b[2J" -> "←[2J",  "\x7f" -> "⌂"
//
// UTF-8 view, for a text of an export whose shown part is valid UTF-8:
// its characters as they are, C0 controls and 127 as above, the C1
// controls U+0080 to U+009F as U+FFFD. A character that `shown` splits
// (the text goes on to complete it) is left out. An export text whose
// shown part is not valid UTF-8 (an invalid sequence, or one that the
// text's end cuts off) gets the code page 850 view.
//   ("Grüße", shown 3) -> "Gr",  "a\xC2\x9B" -> "a\uFFFD",  "Gr\x81\xE1" -> "Grüß"
void AppendTerminalView(std::string& view, std::string_view text, TextOrigin origin,
                        std::size_t shown = std::string_view::npos);

// The code page 850 view of one byte, in static storage: what the view
// above gives a program's text byte by byte, without memory of its own.
std::string_view CodePageGlyph(unsigned char byte);

#endif  // TOMEDESK_PLATFORM_TERMINAL_VIEW_H_
