/*
 * Checks IsUtf8 against a table of byte strings in which each Utf8Case runs as a test of its own,
 * named by its name field.
 */
#include "text/byte_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  // gtest accepts only letters, digits and underscores here, and the name must be unique within
  // the table.
  const char* name;
  std::string text;
  bool utf8;
};

class IsUtf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(IsUtf8Test, TellsUtf8FromOtherCodePages) { EXPECT_EQ(IsUtf8(GetParam().text), GetParam().utf8); }

// A hex escape takes in every hex digit that follows, so a literal such as "a\x80" "b" is split to
// keep the letter a byte of its own.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsUtf8Test,
    testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "Der \"kleine\" Atlas\t12,50", true},
                    Utf8Case{"Umlaut", "G\xC3\xA4rten", true}, Utf8Case{"FourBytes", "\xF0\x9F\x93\x9A", true},
                    Utf8Case{"C1ControlIsUtf8", "a\xC2\x9B", true},
                    Utf8Case{"Latin1", "G\xE4rten", false}, Utf8Case{"CodePage850", "Gr\x81\xE1" "e", false},
                    Utf8Case{"CutAtTheEnd", "Gr\xC3", false}, Utf8Case{"Overlong", "\xC0\xAF", false},
                    Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                    Utf8Case{"BeyondTheLastCharacter", "\xF4\x90\x80\x80", false},
                    Utf8Case{"StrayContinuation", "a\x80" "b", false},
                    Utf8Case{"BadContinuation", "\xE2\x82" "x", false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
