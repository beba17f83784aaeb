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

const TextOrigin kProgram = kProgramText;
const TextOrigin kUtf8 = FileText({CodePage::kUtf8, CodePage::kWindows1252, false});
const TextOrigin kUtf8Stray850 = FileText({CodePage::kUtf8, CodePage::kCp850, false});
const TextOrigin kWindows1252 = FileText({CodePage::kWindows1252, CodePage::kWindows1252, false});
const TextOrigin kCp850 = FileText({CodePage::kCp850, CodePage::kCp850, false});
constexpr std::size_t kAll = std::string::npos;

std::string OriginName(const TextOrigin& origin) {
  if (!origin.FromFile) return "program";
  return std::string(CodePageName(origin.Coding.Page)) + "/" + std::string(CodePageName(origin.Coding.Stray));
}

void ExpectViews(const ViewCase& c) {
  std::string view = "before:";
  AppendTerminalView(view, c.text, c.origin, c.shown);
  EXPECT_EQ(view, "before:" + c.expected) << '"' << c.text << "\" " << OriginName(c.origin) << " shown " << c.shown;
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

TEST(TerminalViewTest, TextsOfAUtf8FileStayUtf8) {
  const ViewCase cases[] = {
      {"Grüße aus Köln", kUtf8, kAll, "Grüße aus Köln"},
      {"x€😀", kUtf8, kAll, "x€😀"},
      {"abc", kUtf8, 60, "abc"},
      {"Grüße", kUtf8, 4, "Grü"},
      // A character that the cut splits is left out.
      {"Grüße", kUtf8, 3, "Gr"},
      {"x€", kUtf8, 3, "x"},
      {"x😀", kUtf8, 4, "x"},
      {"ü\xFF", kUtf8, 2, "ü"},
      // C0 controls and 127 as their glyphs, the C1 controls as U+FFFD.
      {"\x1b]2;title\a\x1b[2J\x1b[8m", kUtf8, kAll, "←]2;title•←[2J←[8m"},
      {"a\xC2\x9B" "31m\xC2\x80\xC2\x9F\x7f", kUtf8, kAll, "a\uFFFD31m\uFFFD\uFFFD⌂"},
      {"\xC2\xA0\xC2\xA9", kUtf8, kAll, "\xC2\xA0©"},
  };
  for (const ViewCase& c : cases) ExpectViews(c);
}

// A byte outside UTF-8 in a UTF-8 file is a letter of the file's stray
// page, each on its own: the valid characters around it stay UTF-8.
TEST(TerminalViewTest, StrayBytesOfAUtf8FileReadInItsStrayPage) {
  const ViewCase cases[] = {
      {"Fr\xFChjahr ü", kUtf8, kAll, "Frühjahr ü"},
      {"Gr\x81\xE1" "e", kUtf8Stray850, kAll, "Grüße"},
      {"ü\x1b\x84", kUtf8Stray850, kAll, "ü←ä"},
      // No letter in Windows-1252, and a sequence that the text's own end cuts.
      {"B\x81" "cher", kUtf8, kAll, "B\uFFFDcher"},
      {"ab\xE2\x82", kUtf8, kAll, "abâ‚"},
      {"Stra\xE1", kUtf8Stray850, kAll, "Straß"},
      // Overlong forms, a surrogate, beyond U+10FFFF, a stray continuation.
      {"\xC0\xAF", kUtf8, kAll, "À¯"},
      {"\xED\xA0\x80", kUtf8Stray850, kAll, "ÝáÇ"},
      {"\xF5\x80\x80\x80", kUtf8Stray850, kAll, "§ÇÇÇ"},
      {"a\x80", kUtf8, kAll, "a€"},
  };
  for (const ViewCase& c : cases) ExpectViews(c);
}

// In a one-byte page every byte is its letter, even where its bytes would
// make a UTF-8 sequence; the view is never cut inside a character.
TEST(TerminalViewTest, TextsOfAOneBytePageFileAsItsLetters) {
  const ViewCase cases[] = {
      {"Gr\xFC\xDF" "e \x80 \x84", kWindows1252, kAll, "Grüße € „"},
      {"\xC3\x9F", kWindows1252, kAll, "ÃŸ"},
      {"B\x81" "cher\x9D", kWindows1252, kAll, "B\uFFFDcher\uFFFD"},
      {"\xE4\x1b[2J\x7f", kWindows1252, kAll, "ä←[2J⌂"},
      {"Gr\xFC\xDF" "e", kWindows1252, 3, "Grü"},
      {"Gr\x81\xE1" "e \x9A\x8E\x99", kCp850, kAll, "Grüße ÜÄÖ"},
      {"\xC3\xBC", kCp850, kAll, "├╝"},
      {"\x1b\x7f\xB0", kCp850, kAll, "←⌂░"},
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
