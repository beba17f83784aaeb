#ifndef TOMEDESK_TEXT_UTF8_H_
#define TOMEDESK_TEXT_UTF8_H_

#include <cstddef>
#include <string_view>

// The length of the UTF-8 character that begins text, or 0 when no valid
// one does: a stray continuation byte, an overlong form, a surrogate, a
// value beyond U+10FFFF, or a sequence cut off by the text's end.
//   Utf8CharacterLength("a")            -> 1
//   Utf8CharacterLength("\xC3\xB6r")    -> 2   (ö)
//   Utf8CharacterLength("\xC3")         -> 0   (cut off)
//   Utf8CharacterLength("\xE0\x80\x80") -> 0   (overlong)
//   Utf8CharacterLength("\xED\xA0\x80") -> 0   (a surrogate)
// The text must not be empty.
inline std::size_t Utf8CharacterLength(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || text.size() < length) return 0;
  // The second byte's range rules out overlong forms, surrogates and
  // values beyond U+10FFFF.
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A valid character of Utf8CharacterLength 2 that is a C1 control, U+0080
// to U+009F, which a terminal would act on: "\xC2\x9B" -> true.
inline bool IsC1Control(std::string_view character) {
  return character.size() >= 2 && character[0] == '\xC2' && static_cast<unsigned char>(character[1]) < 0xA0;
}

#endif  // TOMEDESK_TEXT_UTF8_H_
