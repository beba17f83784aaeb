#include "text/utf8.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

TEST(Utf8Test, CharacterLengths) {
  const std::pair<std::string_view, std::size_t> cases[] = {
      {"a"sv, 1},
      {"\0x"sv, 1},
      {"\x7F"sv, 1},
      {"\xC3\xB6r"sv, 2},          // ö
      {"\xC2\xA0"sv, 2},           // the first character after the C1 controls
      {"\xE2\x82\xAC"sv, 3},       // €
      {"\xF0\x9F\x93\x9A"sv, 4},   // a book
      {"\xF4\x8F\xBF\xBF"sv, 4},   // U+10FFFF
      {"\x80"sv, 0},               // a continuation byte alone
      {"\xC0\xAF"sv, 0},           // overlong
      {"\xC1\xBF"sv, 0},
      {"\xE0\x80\x80"sv, 0},
      {"\xF0\x80\x80\x80"sv, 0},
      {"\xED\xA0\x80"sv, 0},       // a surrogate
      {"\xF4\x90\x80\x80"sv, 0},   // beyond U+10FFFF
      {"\xF5\x80\x80\x80"sv, 0},
      {"\xC3"sv, 0},               // cut off by the end
      {"\xE2\x82"sv, 0},
      {"\xE2\x82x"sv, 0},          // cut off by an ASCII byte
      {"\xC3\xC3"sv, 0},
  };
  for (const auto& [text, length] : cases) {
    EXPECT_EQ(Utf8CharacterLength(text), length) << testing::PrintToString(std::string(text));
  }
}

TEST(Utf8Test, C1ControlsAreTheCharactersBeforeU00A0) {
  EXPECT_TRUE(IsC1Control("\xC2\x80"));
  EXPECT_TRUE(IsC1Control("\xC2\x9B" "2J"));
  EXPECT_FALSE(IsC1Control("\xC2\xA0"));
  EXPECT_FALSE(IsC1Control("\xC3\x80"));
  EXPECT_FALSE(IsC1Control("a"));
}

}  // namespace
