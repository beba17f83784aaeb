#ifndef TOMEDESK_TEXT_BYTE_TEXT_H_
#define TOMEDESK_TEXT_BYTE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "text/failure.h"

// Texts are byte strings; no code page is ever translated. A blank is the
// byte 32 only. Lower- and upper-casing touch A-Z and a-z only.

// The longest text the program can hold; longer ends the run with failure 5.
constexpr std::size_t kMaxTextLength = 32767;

// Fails with 5 "Unzulässiger Funktionsaufruf" at site; kept out of line so
// that the appends below stay a compare and a copy.
[[noreturn, gnu::cold]] void FailTextLimit(Site site);

// Appends piece to text, or fails with 5 when the result would pass
// kMaxTextLength. Used for FieldText, LineText and every text built from them.
inline void AppendLimited(std::string& text, std::string_view piece, Site site) {
  if (text.size() + piece.size() > kMaxTextLength) FailTextLimit(site);
  text.append(piece);
}

inline void AppendLimited(std::string& text, char byte, Site site) {
  if (text.size() >= kMaxTextLength) FailTextLimit(site);
  text.push_back(byte);
}

// Fails with 5 when text is longer than kMaxTextLength.
void CheckLimit(const std::string& text, Site site);

// A-Z as a-z, every other byte as it is.
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCase(std::string_view text);  // "AutOR" -> "autor"

// Case-blind equality for A-Z/a-z only: EqualsCaseBlind("Liste.TXT", "LISTE.txt").
bool EqualsCaseBlind(std::string_view a, std::string_view b);

// Case-blind equality for A-Z/a-z only: EqualsLower("VerKAUFT", "verkauft").
// lower_word must be lower case already.
bool EqualsLower(std::string_view text, std::string_view lower_word);

bool IsBlank(std::string_view text);  // empty or blanks (32) only
bool HasNonBlank(std::string_view text);

std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);
std::string_view TrimBlanks(std::string_view text);

bool Contains(std::string_view text, std::string_view part);

// A byte 1 to 31, which no file name holds.
bool HasControlByte(std::string_view text);

// 3 when text begins with the UTF-8 byte-order mark (239 187 191) that
// editors and spreadsheets write at the start of a file, else 0.
inline std::size_t ByteOrderMarkLength(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

#endif  // TOMEDESK_TEXT_BYTE_TEXT_H_
