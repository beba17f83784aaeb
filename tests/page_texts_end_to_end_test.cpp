// Whole runs over titles, authors and settings that hold HTML characters
// and letters above 127: the page files write them as HTML text in their
// own file's code page, and the upload file gets the zustand= text in the
// export's code page.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/end_to_end.h"
#include "tests/expected_pages.h"

namespace {

using e2e::Lines;
using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;
using expected_pages::kIndexFooter;
using expected_pages::kIndexHeader;
using expected_pages::kLinkListTitle;
using test_files::Replaced;

const std::string kHeader =
    "Bestell-Nr\tAutor\tTitel\tZustand\tGewicht in g\tIhr Preis in Euro\tKurzinfo\tID\tSparten-Nr.\r\n";

// tomedesk.inp with zustand= as given, in its own file's bytes.
std::string Settings(const std::string& condition, bool thumbnails = true) {
  return "datei=liste.txt\r\nzustand=" + condition + "\r\ngross=http://b.example/g/\r\n" +
         (thumbnails ? "klein=http://b.example/k/\r\n" : "") + "user=77\r\n";
}

e2e::RunResult RunOver(const TempDir& dir, const std::string& settings, const std::string& export_bytes) {
  WriteFile(dir.Path / "tomedesk.inp", settings);
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt", export_bytes);
  return RunIn(dir.Path);
}

const std::string kLinkListHeader = Lines({kLinkListTitle, "", "Definition.", "Thumb {50}", "=http", "Autor",
                                           "Titel", "Publikation", "Zustand", "Werte", "Best.-Nr.", "=http",
                                           "Preis {40}", ""});
const std::string kOrderAddress =
    "http://www.folioplatz.example/index.php3?target=kontakt&buchID=91&partner=48213&showAlluID=77&pid=60934";

// One book, "Kraut & Rüben" by "Jacob & Wilhelm, Gebrüder", in the export's
// code page, and a UTF-8 tomedesk.inp with "Geprüft".
struct PageCase {
  const char* name;
  const char* u_umlaut;  // ü in the export's bytes
  // ü as the pages of that export write it, for the export's and for the
  // settings' text.
  const char* row_u;
  const char* setting_u;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class PageTextsTest : public testing::TestWithParam<PageCase> {};

TEST_P(PageTextsTest, PagesWriteRowAndSettingTextsAsHtml) {
  const PageCase& c = GetParam();
  const std::string u = c.u_umlaut;
  TempDir dir;
  e2e::RunResult run =
      RunOver(dir, Settings("Gepr\xC3\xBC" "ft"),
              kHeader + "1001\tJacob & Wilhelm, Gebr" + u + "der\tKraut & R" + u + "ben - <b>Neu</b>\t2\t300\t5,00\t" +
                  "fleckig\t91\t4\r\n");
  EXPECT_EQ(run.ExitCode, 0);
  const std::string row_u = c.row_u, setting_u = c.setting_u;
  const std::string author = "Jacob &amp; Wilhelm, Gebr" + row_u + "der";
  const std::string title = "Kraut &amp; R" + row_u + "ben - &lt;b&gt;Neu&lt;/b&gt;";
  EXPECT_EQ(run.Files.at("bookindx.htm"),
            kIndexHeader +
                Lines({"<a href=\"http://b.example/g/1001.jpg\" target=\"_blank\"><font size=1>Bild</font></a>",
                       "<a href=\"" + kOrderAddress + "\"", " target=\"_blank\">1001</a>",
                       " <i>Jacob &amp; Wilhelm</i>:", " <b>" + title + "</b>", "<br>"}) +
                kIndexFooter);
  EXPECT_EQ(run.Files.at("booklink.lin"),
            kLinkListHeader +
                Lines({"<img src=\"http://b.example/k/1001.jpg\" alt=\"" + author + ": " + title + "\">",
                       "http://b.example/g/1001.jpg", "<font size=-1>" + author + "</font>",
                       "<font size=-1>" + title + "</font>", "&nbsp;",
                       "<font size=-2>Gepr" + setting_u + "ft.  fleckig</font>", "<font size=-2> Gewicht: 360 g</font>",
                       "1001", kOrderAddress, "5.00", ""}));
  // The upload file gets the texts as they stand, the condition text in
  // the export's code page.
  EXPECT_EQ(run.Files.at("00001.txt"), "1001\tJacob & Wilhelm, Gebr" + u + "der\tKraut & R" + u +
                                           "ben - <b>Neu</b>\t2\t360\t5,00\tGepr" + u + "ft. fleckig\t4\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, PageTextsTest,
    testing::Values(PageCase{"Utf8", "\xC3\xBC", "\xC3\xBC", "\xC3\xBC"},
                    PageCase{"Windows1252", "\xFC", "&#252;", "&#252;"},
                    PageCase{"Cp850", "\x81", "&#252;", "&#252;"}),
    [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// The text limit holds a page line as it is built, before its escapes: a
// title that makes record line 4 exactly 32,767 bytes is written, four
// times as long, and one byte more ends the run with the failure report
// before the line.
TEST(PageTextLimitTest, EscapesNeverMakeALineFail) {
  const std::size_t longest = 32767 - std::string("<font size=-1></font>").size();
  for (std::size_t size : {longest, longest + 1}) {
    SCOPED_TRACE(size);
    TempDir dir;
    e2e::RunResult run = RunOver(dir, "datei=liste.txt\r\nuser=77\r\n",
                                 "Bestell-Nr\tAutor\tTitel\tGewicht in g\tID\r\n1\tA\t" + std::string(size, '<') +
                                     "\t300\t91\r\n");
    const std::string& pages = run.Files.at("booklink.lin");
    std::string record = pages.substr(pages.find("Preis {40}\r\n\r\n") + 14);
    std::string author = "<font size=-1>A</font>\r\n";
    if (size == longest) {
      EXPECT_EQ(run.ExitCode, 0);
      std::string line = "<font size=-1>" + Replaced(std::string(size, '<'), "<", "&lt;") + "</font>\r\n";
      EXPECT_EQ(record.substr(0, author.size() + line.size()), author + line);
    } else {
      EXPECT_EQ(run.ExitCode, 1);
      EXPECT_EQ(record, author);
    }
  }
}

// The zustand= text reads in the code page of tomedesk.inp and goes in front
// of each Kurzinfo in the export's; an export of ASCII alone takes it as it
// stands.
struct ConditionCase {
  const char* name;
  std::string settings_condition;  // zustand= in the bytes of tomedesk.inp
  std::string title;               // gives the export its code page
  std::string short_info;
  std::string upload_short_info;   // the Kurzinfo field of the upload file
  std::string hint;                // a line that standard error holds, or ""
};

void PrintTo(const ConditionCase& c, std::ostream* out) { *out << c.name; }

class ConditionPrefixTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionPrefixTest, GoesIntoTheUploadInTheExportsCodePage) {
  const ConditionCase& c = GetParam();
  TempDir dir;
  e2e::RunResult run = RunOver(dir, Settings(c.settings_condition),
                               kHeader + "1001\tMuster\t" + c.title + "\t2\t300\t5,00\t" + c.short_info +
                                   "\t91\t4\r\n");
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Files.at("00001.txt"),
            "1001\tMuster\t" + c.title + "\t2\t360\t5,00\t" + c.upload_short_info + "\t4\r\n");
  if (c.hint.empty()) {
    EXPECT_EQ(run.Errors.find("[zustand-zeichen]"), std::string::npos) << run.Errors;
  } else {
    EXPECT_NE(run.Errors.find(c.hint), std::string::npos) << run.Errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ConditionPrefixTest,
    testing::Values(
        ConditionCase{"Utf8IntoWindows1252", "Gepr\xC3\xBC" "ft", "Gr\xFCn", "fleckig", "Gepr\xFC" "ft. fleckig", ""},
        ConditionCase{"Windows1252IntoUtf8", "Gepr\xFC" "ft", "Gr\xC3\xBCn", "fleckig", "Gepr\xC3\xBC" "ft. fleckig",
                      ""},
        ConditionCase{"Windows1252IntoCp850", "Gepr\xFC" "ft", "Gr\x81n", "fleckig", "Gepr\x81" "ft. fleckig", ""},
        ConditionCase{"Utf8IntoUtf8", "Gepr\xC3\xBC" "ft", "Gr\xC3\xBCn", "fleckig", "Gepr\xC3\xBC" "ft. fleckig", ""},
        // An export of ASCII alone has no code page of its own.
        ConditionCase{"Utf8IntoAscii", "Gepr\xC3\xBC" "ft", "Gruen", "fleckig", "Gepr\xC3\xBC" "ft. fleckig", ""},
        ConditionCase{"Windows1252IntoAscii", "Gepr\xFC" "ft", "Gruen", "fleckig", "Gepr\xFC" "ft. fleckig", ""},
        // A Kurzinfo that begins with the text in the export's code page
        // keeps it once.
        ConditionCase{"AlreadyInFront", "Gepr\xC3\xBC" "ft", "Gr\xFCn", "Gepr\xFC" "ft. fleckig",
                      "Gepr\xFC" "ft. fleckig", ""},
        // Code page 850 has no euro sign.
        ConditionCase{"EuroIntoCp850", "Porto 5 \xE2\x82\xAC", "Gr\x81n", "fleckig", "Porto 5 ?. fleckig",
                      "tomedesk: e.txt ist im Zeichensatz \u201E850\u201C gespeichert, dem das Zeichen \u201E\u20AC\u201C "
                      "aus zustand= in tomedesk.inp (\u201EPorto 5 \u20AC. \u201C) fehlt: vor jeder Kurzinfo dieser "
                      "Datei steht in der Ausgabedatei daf\u00FCr ein \u201E?\u201C. Abhilfe: in zustand= nur Zeichen "
                      "schreiben, die \u201E850\u201C kennt, oder die Tabelle mit dem Zeichensatz \u201EUnicode "
                      "(UTF-8)\u201C speichern. [zustand-zeichen]\n"}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return info.param.name; });

// The upload file of a Windows-1252 or 850 export with a UTF-8 tomedesk.inp
// is the one that a tomedesk.inp in the export's own code page gives: no
// row mixes two code pages.
TEST(ConditionPrefixRunTest, UploadIsAsWithSettingsInTheExportsCodePage) {
  const std::map<std::string, std::string> in_export_page = {{"\xFC", "Gepr\xFC" "ft"}, {"\x81", "Gepr\x81" "ft"}};
  for (const auto& [u, condition] : in_export_page) {
    std::string export_bytes = kHeader + "1001\tM" + u + "ller\tGr" + u + "n\t2\t300\t5,00\tfleckig\t91\t4\r\n" +
                               "1002\tBauer\tBl" + u + "ten\t3\t200\t6,00\t\t92\t4\r\n";
    TempDir utf8, same;
    e2e::RunResult from_utf8 = RunOver(utf8, Settings("Gepr\xC3\xBC" "ft"), export_bytes);
    e2e::RunResult from_same = RunOver(same, Settings(condition), export_bytes);
    EXPECT_EQ(from_utf8.Files.at("00001.txt"), from_same.Files.at("00001.txt")) << condition;
    EXPECT_NE(from_utf8.Files.at("00001.txt").find("Gepr" + u + "ft. fleckig"), std::string::npos);
  }
}

}  // namespace
