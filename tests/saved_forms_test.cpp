// Files as the seller's programs save them: LF line ends (Calc and every
// editor on Linux), CR (an old Mac sheet), UTF-16 ("Unicode-Text"), with or
// without a byte-order mark. Each run gives every byte of standard output,
// every file and every hint that the same files saved as DOS text give,
// and leaves the files as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "tests/end_to_end.h"

namespace {

namespace fs = std::filesystem;

using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;
using test_files::Replaced;

const std::string kSettings =
    "' Einstellungen\r\ndatei=liste.txt\r\nzustand=Gebraucht, gut\r\ngross=http://bilder.example/g\r\n"
    "klein=http://bilder.example/k\r\nuser=77\r\n";
const std::string kList = "lager\\herbst.txt\r\nwinter.txt\r\n";
const std::string kHerbst =
    "Bestell-Nr\tAutor\tTitel\tZustand\tFormat\tGewicht in g\tKurzinfo\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
    "1001\tM\xC3\xBCller, Anna\tG\xC3\xA4rten\t2\t120x190x20\t350\tfleckig\t12,50\t873402\t12\r\n"
    "1002\tBauer, Max\tWinterreise\t1 - 200 g\t\t\t\t7,00\t873403\t3\r\n"
    "1003\tKeller, Eva\tSommer\t3\t\t250\t\tverkauft\t873404\t12\r\n";
const std::string kWinter =
    "Bestell-Nr\tAutor\tTitel\tGewicht in g\tIhr Preis in Euro\tID\tSparten-Nr.\r\n"
    "2001\tAb\tEins\t300\t5,00\t91\t4\r\n"
    "\r\n"
    "2002\tCd\tZwei\t200\t6,00\t\t4\r\n";

std::map<std::string, std::string> DosFiles() {
  return {{"tomedesk.inp", kSettings}, {"liste.txt", kList}, {"lager/herbst.txt", kHerbst}, {"winter.txt", kWinter}};
}

std::string LineFeeds(const std::string& dos) { return Replaced(dos, "\r\n", "\n"); }
std::string CarriageReturns(const std::string& dos) { return Replaced(dos, "\r\n", "\r"); }

// UTF-8 text as UTF-16 units, little-endian or big-endian; the byte-order
// mark first when asked for.
std::string Utf16(const std::string& utf8, bool big_endian, bool mark) {
  std::u16string units;
  for (std::size_t at = 0; at < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[at]);
    char32_t code = lead;
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > 1) code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
    at += length;
    if (code >= 0x10000) {
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  if (mark) units.insert(units.begin(), u'\uFEFF');
  std::string bytes;
  for (char16_t unit : units) {
    char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

struct FormCase {
  const char* name;
  const char* file;  // the one file saved in another form
  std::function<std::string(const std::string&)> save;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

const FormCase kCases[] = {
    {"SettingsWithLineFeeds", "tomedesk.inp", LineFeeds},
    {"SettingsWithCarriageReturns", "tomedesk.inp", CarriageReturns},
    {"SettingsInUtf16", "tomedesk.inp", [](const std::string& s) { return Utf16(s, false, true); }},
    {"SettingsInUtf16WithLineFeeds", "tomedesk.inp", [](const std::string& s) { return Utf16(LineFeeds(s), false, true); }},
    {"ListWithLineFeeds", "liste.txt", LineFeeds},
    {"ListInUtf16BigEndian", "liste.txt", [](const std::string& s) { return Utf16(s, true, true); }},
    {"ExportWithLineFeeds", "lager/herbst.txt", LineFeeds},
    {"ExportWithLineFeedsAndAMark", "lager/herbst.txt", [](const std::string& s) { return "\xEF\xBB\xBF" + LineFeeds(s); }},
    {"ExportWithCarriageReturns", "lager/herbst.txt", CarriageReturns},
    {"ExportWithAnEmptyRowAndLineFeeds", "winter.txt", LineFeeds},
    {"ExportWithAnEmptyRowAndCarriageReturns", "winter.txt", CarriageReturns},
    {"ExportInUtf16", "lager/herbst.txt", [](const std::string& s) { return Utf16(s, false, true); }},
    {"ExportInUtf16WithoutAMark", "lager/herbst.txt", [](const std::string& s) { return Utf16(s, false, false); }},
    {"ExportInUtf16BigEndianWithLineFeeds", "winter.txt", [](const std::string& s) { return Utf16(LineFeeds(s), true, true); }},
    {"LastRowWithoutItsLineFeed", "winter.txt", [](const std::string& s) { return LineFeeds(s).substr(0, LineFeeds(s).size() - 1); }},
};

class SavedFormTest : public testing::TestWithParam<FormCase> {};

INSTANTIATE_TEST_SUITE_P(Forms, SavedFormTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

e2e::RunResult RunOn(const std::map<std::string, std::string>& files, const std::vector<std::string>& args = {}) {
  TempDir dir;
  for (const auto& [name, bytes] : files) WriteFile(dir.Path / name, bytes);
  return RunIn(dir.Path, {}, args);
}

TEST_P(SavedFormTest, ReadsAsTheSameFilesSavedAsDosText) {
  const FormCase& c = GetParam();
  std::map<std::string, std::string> dos = DosFiles();
  std::map<std::string, std::string> saved = dos;
  // The case without the last LF keeps it out of the DOS text as well.
  if (std::string(c.name) == "LastRowWithoutItsLineFeed") dos[c.file].resize(dos[c.file].size() - 2);
  saved[c.file] = c.save(DosFiles()[c.file]);
  ASSERT_NE(saved[c.file], dos[c.file]);

  e2e::RunResult as_dos = RunOn(dos);
  e2e::RunResult as_saved = RunOn(saved);
  EXPECT_EQ(as_saved.Console, as_dos.Console);
  EXPECT_EQ(as_saved.Errors, as_dos.Errors);
  EXPECT_EQ(as_saved.ExitCode, as_dos.ExitCode);
  as_dos.Files[c.file] = saved[c.file];  // the saved file stays as it was
  EXPECT_EQ(as_saved.Files, as_dos.Files);

  e2e::RunResult check_dos = RunOn(dos, {"--check"});
  e2e::RunResult check_saved = RunOn(saved, {"--check"});
  EXPECT_EQ(check_saved.Console, check_dos.Console);
  EXPECT_EQ(check_saved.Errors, check_dos.Errors);
  EXPECT_EQ(check_saved.ExitCode, check_dos.ExitCode);
}

// The DOS texts of the table give a clean run, so that the comparison
// above compares the hints of a run that has something to say only where
// the DOS text has.
TEST(SavedFormTest, TheDosTextsListTheirBooks) {
  e2e::RunResult run = RunOn(DosFiles());
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Console.find("1001 G\xC3\xA4rten"), std::string::npos) << run.Console;
  EXPECT_NE(run.Console.find("2002 Zwei"), std::string::npos) << run.Console;
}

// What UTF-16 cannot say is told: a unit that is no character and a last
// odd byte. The rest of the file reads as it is meant.
TEST(SavedFormTest, Utf16ThatIsNoCharacterIsToldAndReadAsReplacement) {
  std::map<std::string, std::string> files = DosFiles();
  std::string winter = Utf16(kWinter, false, true);
  // An unpaired high surrogate in place of the title "Eins", and an odd byte at the end.
  std::string eins = Utf16("Eins", false, false);
  std::size_t at = winter.find(eins);
  ASSERT_NE(at, std::string::npos);
  winter.replace(at, eins.size(), std::string("\x3D\xD8", 2));
  files["winter.txt"] = winter + "x";
  e2e::RunResult run = RunOn(files);
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Console.find("2001 \xEF\xBF\xBD"), std::string::npos) << run.Console;
  EXPECT_NE(run.Errors.find(
                "tomedesk: winter.txt ist als UTF-16 gespeichert und wird so gelesen. Bei Byte " + std::to_string(at) +
                " steht eine Einheit, die kein Zeichen ist; sie wird als \u201E\xEF\xBF\xBD\u201C gelesen. Das letzte "
                "Byte steht allein und wird \u00FCbergangen. Abhilfe: die Datei in dem Programm, das sie geschrieben "
                "hat, noch einmal speichern. [utf-16]\n"),
            std::string::npos)
      << run.Errors;
}

}  // namespace
