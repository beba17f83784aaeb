#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pages/test_support.h"

namespace {

using test_support::CaptureConsole;

// A line printed in two pieces behind `column` bytes of an open line.
std::string PiecesAfter(int column, std::string_view first, std::string_view second) {
  RunState state;
  return CaptureConsole(state, [&] {
    PrintText(state.Console, std::string(static_cast<std::size_t>(column), 'x'));
    PrintTextLineOf(state.Console, {first, second});
  });
}

// The pieces find room on the open line only when all of them together
// do: 10 bytes fit behind column 70, 11 do not.
TEST(ConsoleTest, PiecesOfALineBreakAsTheirJoinedText) {
  const std::string x70(70, 'x');
  struct Case {
    int column;
    std::string_view first, second;
    std::string expected;
  };
  const Case cases[] = {
      {70, "Datei", ": abcd", x70 + "\r\nDatei: abcd\r\n"},
      {70, "Datei", ": abc", x70 + "Datei: abc\r\n"},
      {70, "", "", x70 + "\r\n"},
      {0, std::string_view(x70), "and fifteen more", x70 + "and fifteen more\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PiecesAfter(c.column, c.first, c.second), c.expected) << c.column << " " << c.first << c.second;
  }
}

}  // namespace
