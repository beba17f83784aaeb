#include "pages/html_text.h"

#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace std::string_view_literals;

constexpr FileCoding kUtf8{CodePage::kUtf8, CodePage::kWindows1252, false};
constexpr FileCoding kUtf8Stray850{CodePage::kUtf8, CodePage::kCp850, false};
constexpr FileCoding kWindows1252{CodePage::kWindows1252, CodePage::kWindows1252, false};
constexpr FileCoding kCp850{CodePage::kCp850, CodePage::kCp850, false};

std::string Html(std::string_view text, const FileCoding& coding, bool utf8_page) {
  std::string out = "[";  // what the text is appended to stays
  AppendHtmlText(out, text, coding, utf8_page);
  return out.substr(1);
}

TEST(HtmlTextTest, WritesTextsAsHtml) {
  struct Case {
    std::string_view Text;
    const FileCoding& Coding;
    bool Utf8Page;
    std::string_view Expected;
  };
  const Case cases[] = {
      {"", kUtf8, true, ""},
      {"Alte Landkarten (1987), 240x170 mm", kUtf8, false, "Alte Landkarten (1987), 240x170 mm"},
      {"<b>fett</b>", kUtf8, true, "&lt;b&gt;fett&lt;/b&gt;"},
      {"Das \"gro\xC3\x9F" "e\" Buch", kUtf8, true, "Das &quot;gro\xC3\x9F" "e&quot; Buch"},
      // Stray ampersands, and those that begin a character reference.
      {"Jacob & Wilhelm", kUtf8, true, "Jacob &amp; Wilhelm"},
      {"AT&T", kUtf8, true, "AT&amp;T"},
      {"&uuml; &nbsp; &frac12; &#252; &#xFC; &#XfC;", kUtf8, false, "&uuml; &nbsp; &frac12; &#252; &#xFC; &#XfC;"},
      {"&amp;&&uuml;", kUtf8, true, "&amp;&amp;&uuml;"},
      {"&uuml &#; &#x; &#12a; &a-b; &1a; &; &", kUtf8, true,
       "&amp;uuml &amp;#; &amp;#x; &amp;#12a; &amp;a-b; &amp;1a; &amp;; &amp;"},
      {"&#x1G;", kUtf8, true, "&amp;#x1G;"},
      // The letters of each code page as references.
      {"Kraut & R\xFC" "ben", kWindows1252, false, "Kraut &amp; R&#252;ben"},
      {"Kraut & R\xFC" "ben", kWindows1252, true, "Kraut &amp; R&#252;ben"},
      {"\x80 \x84 \x9F", kWindows1252, true, "&#8364; &#8222; &#376;"},
      {"R\x81" "ben Stra\xE1" "e \x8E", kCp850, false, "R&#252;ben Stra&#223;e &#196;"},
      {"\xC9\xCD", kCp850, false, "&#9556;&#9552;"},
      // A UTF-8 file's letters keep their bytes in a UTF-8 page alone.
      {"Kraut & R\xC3\xBC" "ben", kUtf8, true, "Kraut &amp; R\xC3\xBC" "ben"},
      {"Kraut & R\xC3\xBC" "ben", kUtf8, false, "Kraut &amp; R&#252;ben"},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", kUtf8, false, "&#8364; &#128512;"},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", kUtf8, true, "\xE2\x82\xAC \xF0\x9F\x98\x80"},
      // A stray byte of a UTF-8 file reads in its stray page, in any page.
      {"R\xFC" "ben \xC3\xBC", kUtf8, true, "R&#252;ben \xC3\xBC"},
      {"R\x81" "ben", kUtf8Stray850, true, "R&#252;ben"},
      {"ab\xE2\x82", kUtf8, true, "ab&#226;&#8218;"},
      // A byte that is no character in its page.
      {"\x81", kWindows1252, false, "&#65533;"},
      {"\x81\x8D", kUtf8, true, "&#65533;&#65533;"},
      {"\xEF\xBF\xBD", kUtf8, false, "&#65533;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Html(c.Text, c.Coding, c.Utf8Page), c.Expected)
        << c.Text << " in " << CodePageName(c.Coding.Page) << (c.Utf8Page ? ", UTF-8 page" : "");
  }
}

TEST(HtmlTextTest, TellsTheTextsThatNeedEscapes) {
  for (std::string_view text : {""sv, "Alte Landkarten; 12,50 % (1987) 'x' #1"sv, "\x7F\t\r"sv}) {
    EXPECT_FALSE(NeedsHtmlEscape(text)) << text;
    EXPECT_EQ(Html(text, kWindows1252, false), text);
  }
  for (std::string_view text : {"a<"sv, ">"sv, "\"a"sv, "&uuml;"sv, "\x80"sv, "Gr\xC3\xBC\xC3\x9F"sv,
                                "a long title with a last byte above 127 \xFF"sv}) {
    EXPECT_TRUE(NeedsHtmlEscape(text)) << text;
  }
}

// In a UTF-8 page a text of a UTF-8 file needs a look only where its
// bytes are markup or outside UTF-8: a text that holds neither is written
// as it stands, which is what its escaping gives.
TEST(HtmlTextTest, TellsTheUtf8TextsThatNeedEscapesInAUtf8Page) {
  for (std::string_view text : {""sv, "Gr\xC3\xBC\xC3\x9F"sv, "\xC2\x9B ist ein C1-Zeichen"sv,
                                "ein langer Titel \xF0\x9F\x93\x9A mit \xC3\xA4 und \xE2\x82\xAC am Ende \xC3\xBC"sv}) {
    EXPECT_FALSE(NeedsHtmlEscapeInUtf8Page(text)) << text;
    EXPECT_EQ(Html(text, kUtf8, true), text);
  }
  for (std::string_view text : {"Gr\xC3\xBC\xC3\x9F & Co"sv, "\xC3\xBC<"sv, "cut at its end \xC3"sv, "Gr\xFCn"sv,
                                "a long title with \xC3\xA4 and then \"quoted\""sv}) {
    EXPECT_TRUE(NeedsHtmlEscapeInUtf8Page(text)) << text;
    EXPECT_NE(Html(text, kUtf8, true), text);
  }
}

// What the judgment of the whole export found spares the look at each of
// its texts: an export of ASCII alone without markup needs none, a UTF-8
// one without bytes outside UTF-8 only at a sequence that a cut split; any
// other is looked at whole.
TEST(HtmlTextTest, TellsFromTheExportsJudgmentWhichTextsNeedALook) {
  const FileCoding ascii{CodePage::kUtf8, CodePage::kWindows1252, true, false, false};
  const FileCoding utf8{CodePage::kUtf8, CodePage::kWindows1252, false, false, false};
  const FileCoding utf8_markup{CodePage::kUtf8, CodePage::kWindows1252, false, false, true};
  const FileCoding cp1252{CodePage::kWindows1252, CodePage::kWindows1252, false, true, false};
  struct Case {
    std::string_view Text;
    const FileCoding& Coding;
    bool Needs;
  };
  const Case cases[] = {
      {"Alte Landkarten"sv, ascii, false},
      {"Gr\xC3\xBC\xC3\x9F"sv, utf8, false},
      {"G\xC3\xA4rten im S\xC3"sv, utf8, true},          // a cut inside the last sequence
      {"ein Buch \xE2\x82"sv, utf8, true},
      {"ein Buch \xE2\x82\xAC"sv, utf8, false},
      {"\xF0\x9F\x93\x9A"sv, utf8, false},
      {"Gr\xC3\xBC\xC3\x9F & Co"sv, utf8_markup, true},
      {"Gr\xC3\xBC\xC3\x9F"sv, utf8_markup, false},
      {"Gr\xFC\xDF"sv, cp1252, true},
      {"Gruss"sv, cp1252, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NeedsHtmlEscapeInExport(c.Text, c.Coding), c.Needs) << c.Text;
    // Where no look is needed, the escaping gives the text as it stands.
    if (!c.Needs) {
      EXPECT_EQ(Html(c.Text, c.Coding, c.Coding.Page == CodePage::kUtf8), c.Text) << c.Text;
    }
  }
}

// Each byte that is escaped, at each place of texts of every length up to
// a few words, among the bytes next to them in value, which are not.
TEST(HtmlTextTest, FindsAnEscapedByteAtEveryPlace) {
  const std::pair<char, std::string_view> escaped[] = {
      {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'&', "&amp;"}, {'\x80', "&#8364;"}, {'\xFF', "&#255;"}};
  const std::string neighbours = "=;!%'\x7F?";
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string plain;
    for (std::size_t i = 0; i < size; ++i) plain.push_back(neighbours[i % neighbours.size()]);
    EXPECT_FALSE(NeedsHtmlEscape(plain)) << size;
    EXPECT_EQ(Html(plain, kWindows1252, false), plain);
    for (std::size_t at = 0; at < size; ++at) {
      for (const auto& [byte, written] : escaped) {
        std::string text = plain;
        text[at] = byte;
        EXPECT_TRUE(NeedsHtmlEscape(text)) << size << " " << at << " " << byte;
        std::string expected = plain.substr(0, at) + std::string(written) + plain.substr(at + 1);
        EXPECT_EQ(Html(text, kWindows1252, false), expected) << size << " " << at;
      }
    }
  }
}

}  // namespace
