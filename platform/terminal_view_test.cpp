#include "platform/terminal_view.h"

#include <iconv.h>

#include <string>

#include <gtest/gtest.h>

namespace {

struct ViewCase {
  std::string text;
  TextOrigin origin;
  std::size_t shown;
  std::string expected;
};

constexpr auto kProgram = TextOrigin::Program;
constexpr auto kExport = TextOrigin::Export;
constexpr std::size_t kAll = std::string::npos;

void ExpectViews(const ViewCase& c) {
  std::string view = "before:";
  AppendTerminalView(view, c.text, c.origin, c.shown);
  EXPECT_EQ(view, "before:" + c.expected)
      << '"' << c.text << "\" " << (c.origin == kExport ? "export" : "program") << " shown " << c.shown;
}

// The failure report shows its bytes one glyph at a time: as the view of
// a program's text shows them.
TEST(TerminalViewTest, EachByteAloneAsInAProgramsText) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string view;
    AppendTerminalView(view, std::string(1, static_cast<char>(byte)), kProgram);
    EXPECT_EQ(CodePageGlyph(static_cast<unsigned char>(byte)), view) << byte;
  }
}

TEST(TerminalViewTest, ProgramTextsThroughCodePage850) {
  const ViewCase cases[] = {
      {"Ger\x84te-E/A-Fehler", kProgram, kAll, "Geräte-E/A-Fehler"},
      {"Datei bereits ge\x94" "ffnet", kProgram, kAll, "Datei bereits geöffnet"},
      {"\x9A" "berlauf au\xE1" "er \x81", kProgram, kAll, "Überlauf außer ü"},
      {"Tab\tCR\rLF\n", kProgram, kAll, "Tab\tCR\rLF\n"},
      {"\x1b[2J\x1b]2;x\a", kProgram, kAll, "←[2J←]2;x•"},
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f", kProgram, kAll, "☺☻♥♦♣♠•◘♂♀♫☼"},
      {"\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f", kProgram, kAll, "►◄↕‼¶§▬↨↑↓→←∟↔▲▼"},
      {std::string("a\0b\x7f", 4), kProgram, kAll, "a b⌂"},
      // UTF-8 bytes in a name from the settings are code page 850 letters.
      {"\xC3\xBC", kProgram, kAll, "├╝"},
      {"Ger\x84te", kProgram, 4, "Gerä"},
      {"", kProgram, kAll, ""},
  };
  for (const ViewCase& c : cases) ExpectViews(c);
}

TEST(TerminalViewTest, ExportTextsThatAreUtf8StayUtf8) {
  const ViewCase cases[] = {
      {"Grüße aus Köln", kExport, kAll, "Grüße aus Köln"},
      {"x€😀", kExport, kAll, "x€😀"},
      {"abc", kExport, 60, "abc"},
      {"Grüße", kExport, 4, "Grü"},
      // A character that the cut splits is left out.
      {"Grüße", kExport, 3, "Gr"},
      {"x€", kExport, 3, "x"},
      {"x😀", kExport, 4, "x"},
      // Only the shown part is judged.
      {"ü\xFF", kExport, 2, "ü"},
      // C0 controls and 127 as their glyphs, the C1 controls as U+FFFD.
      {"\x1b]2;title\a\x1b[2J\x1b[8m", kExport, kAll, "←]2;title•←[2J←[8m"},
      {"a\xC2\x9B" "31m\xC2\x80\xC2\x9F\x7f", kExport, kAll, "a\uFFFD31m\uFFFD\uFFFD⌂"},
      {"\xC2\xA0\xC2\xA9", kExport, kAll, "\xC2\xA0©"},
  };
  for (const ViewCase& c : cases) ExpectViews(c);
}

TEST(TerminalViewTest, ExportTextsThatAreNotUtf8GoThroughCodePage850) {
  const ViewCase cases[] = {
      {"Gr\x81\xE1" "e", kExport, kAll, "Grüße"},
      // Unfinished at the text's own end: a code page 850 letter, not a cut.
      {"Stra\xE1", kExport, kAll, "Straß"},
      {"ab\xE2\x82", kExport, kAll, "abÔé"},
      // Overlong forms, a surrogate, beyond U+10FFFF, a stray continuation.
      {"\xC0\xAF", kExport, kAll, "└»"},
      {"\xE0\x80\xAF", kExport, kAll, "ÓÇ»"},
      {"\xED\xA0\x80", kExport, kAll, "ÝáÇ"},
      {"\xF4\x90\x80\x80", kExport, kAll, "¶ÉÇÇ"},
      {"\xF5\x80\x80\x80", kExport, kAll, "§ÇÇÇ"},
      {"a\x80", kExport, kAll, "aÇ"},
      // A valid start does not make the rest valid; controls are glyphs here too.
      {"ü\x1b\x84", kExport, kAll, "├╝←ä"},
  };
  for (const ViewCase& c : cases) ExpectViews(c);
}

// The letters of bytes 128 to 255 against the system's own code page 850.
TEST(TerminalViewTest, UpperHalfMatchesTheSystemsCodePage850) {
  iconv_t convert = iconv_open("UTF-8", "IBM850");
  if (convert == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no IBM850 converter";
  for (int byte = 128; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    char out[8];
    char* in_at = &in;
    char* out_at = out;
    std::size_t in_left = 1, out_left = sizeof out;
    ASSERT_NE(iconv(convert, &in_at, &in_left, &out_at, &out_left), static_cast<std::size_t>(-1)) << byte;
    std::string view;
    AppendTerminalView(view, std::string(1, in), kProgram);
    EXPECT_EQ(view, std::string(out, out_at)) << "byte " << byte;
  }
  iconv_close(convert);
}

}  // namespace
