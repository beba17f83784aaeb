#ifndef TOMEDESK_TEXT_CODE_PAGE_H_
#define TOMEDESK_TEXT_CODE_PAGE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The code pages a seller's programs save text in. The conversion copies
// bytes as they stand; only what shows a text to a person (the pages, the
// console view, the hints) or joins texts of two files in one row (the
// condition text in front of a short description) reads them as
// characters.
enum class CodePage : unsigned char { kUtf8, kWindows1252, kCp850 };

// How the texts of one file read, judged once from its whole text.
struct FileCoding {
  CodePage Page = CodePage::kUtf8;
  // In a UTF-8 file, the page that a stray byte above 127 reads in.
  CodePage Stray = CodePage::kWindows1252;
  // No byte above 127, no byte-order mark and no UTF-16: a text of it is
  // the same in every code page.
  bool Plain = true;
  // Some byte above 127 belongs to no valid UTF-8 sequence.
  bool StrayBytes = false;
  // Some byte is <, >, " or &, which HTML text writes otherwise; a coding
  // not judged from a file may hold them.
  bool Markup = true;
};

// The counts a file's code page is judged from, fed piece by piece in the
// file's order; a UTF-8 sequence may be split between two pieces.
struct CodePageCount {
  std::int64_t High = 0;         // bytes above 127
  std::int64_t InUtf8 = 0;       // of them, bytes of valid UTF-8 sequences
  std::int64_t Umlauts850 = 0;   // of the others, code page 850's umlauts and ß
  std::int64_t Umlauts1252 = 0;  // of the others, Windows-1252's
  unsigned char Carry[3] = {};   // the start of a sequence that a piece's end cut
  std::size_t CarryLength = 0;
  bool Markup = false;           // a <, >, " or & was met
};
void CountCodePageBytes(CodePageCount& count, std::string_view bytes);

// The judgment, once every piece is counted: UTF-8 when nine tenths of the
// bytes above 127 are valid UTF-8 (or there are none), or when the file had
// a byte-order mark or was UTF-16 (marked); else code page 850 when more of
// the other bytes are 850's umlauts than Windows-1252's, Windows-1252 else.
//   JudgeCodePage of "Gr\xC3\xBC\xC3\x9F"  -> UTF-8
//   JudgeCodePage of "Gr\xFC\xDF"          -> Windows-1252
//   JudgeCodePage of "Gr\x81\xE1"          -> code page 850
FileCoding JudgeCodePage(CodePageCount& count, bool marked);

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character of a byte above 127 in a one-byte code page; U+FFFD where
// the page has none (0x81 in Windows-1252).
char32_t CharacterOfByte(CodePage page, unsigned char byte);

// One character of a text and the bytes it takes.
struct TextCharacter {
  char32_t Code = 0;
  std::size_t Length = 1;
  bool Utf8 = false;  // a valid UTF-8 sequence of a UTF-8 file (ASCII too)
};
// The character at the start of text (which must not be empty) as the
// file's coding reads it: in a UTF-8 file a valid sequence is its
// character and a stray byte reads in the Stray page.
TextCharacter NextCharacter(std::string_view text, const FileCoding& coding);

void AppendUtf8(std::string& out, char32_t code);

// Appends a character in a code page's bytes; '?' and false where the page
// lacks it (U+FFFD included).
bool AppendInCodePage(std::string& out, char32_t code, CodePage page);

// A text of one file in the bytes of another file's code page, character
// by character (a stray byte of a UTF-8 file too); lacking counts the
// characters written as '?'.
//   Recode("Gr\xFC\xDF", {kWindows1252}, kUtf8) -> "Gr\xC3\xBC\xC3\x9F"
//   Recode("\xE2\x82\xAC", {kUtf8}, kCp850)     -> "?", lacking 1
std::string Recode(std::string_view text, const FileCoding& from, CodePage to, std::int64_t* lacking = nullptr);

// A text of a file as UTF-8, every byte read as the coding says.
std::string AsUtf8(std::string_view text, const FileCoding& coding);

// The name of a code page as the spreadsheets' save dialogs call it.
std::string_view CodePageName(CodePage page);

#endif  // TOMEDESK_TEXT_CODE_PAGE_H_
