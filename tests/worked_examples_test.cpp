// Whole runs over small exports whose every output byte is worked out by
// hand: the upload file, the console transcript with its book lines,
// report and category table, and both page files.

#include <string>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"
#include "tests/expected_pages.h"

namespace {

using e2e::Banner;
using e2e::Lines;
using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;
using expected_pages::kIndexFooter;
using expected_pages::kIndexHeader;
using expected_pages::kLinkListTitle;

std::string Row(std::initializer_list<std::string_view> fields) {
  std::string row;
  bool first = true;
  for (std::string_view field : fields) {
    if (!first) row += '\t';
    row += field;
    first = false;
  }
  return row + "\r\n";
}

// Report cells: a label is cut to 15 characters, a heading and a value
// stand right-aligned in 20.
std::string Label(const std::string& text) { return (text + std::string(15, ' ')).substr(0, 15); }
std::string Cell(const std::string& text) { return std::string(20 - text.size(), ' ') + text; }
const std::string kBlankCell(20, ' ');

std::string ReportHeading() {
  return "\r\n" + Label("Berechnet") + Cell("Alle Buecher") + Cell("Verkaufte Buecher") +
         Cell("Aktuelle im Verkauf") + "\r\n";
}

TEST(WorkedExampleTest, FourRowExportGivesOneUploadRowTwoBooksAndTheReport) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "zustand=Gepflegt\r\ndatei=liste.txt\r\n");
  WriteFile(dir.Path / "liste.txt", "export.txt\r\n");
  WriteFile(dir.Path / "export.txt",
            Row({"Bestell-Nr", "Autor", "Titel", "Zustand", "Format", "Gewicht in g", "Ihr Preis in Euro",
                 "Kurzinfo", "ID", "Sparten-Nr."}) +
                Row({"101", "Muster, Anna", "Gedichte", "2 - 350 g", "120x190x20", "", "12,50",
                     "Leichte Gebrauchsspuren", "871", "12"}) +
                Row({"102", "Beispiel, Bernd", "Briefe", "3", "115x180x12 mm (BxHxT) - Gewicht: 180", "", "8,00",
                     "verkauft", "872", "12"}) +
                Row({"103", "", "Atlas", "2", "210x297x15", "900", "20,00", "", "873", "7"}));
  e2e::RunResult run = RunIn(dir.Path);

  const std::string upload =
      "101\tMuster, Anna\tGedichte\t2\t120x190x20 mm (BxHxT)\t420\t12,50\tGepflegt. Leichte Gebrauchsspuren\t12\r\n";
  EXPECT_EQ(upload.size(), 98u);
  EXPECT_EQ(run.Files.at("00001.txt"), upload);

  // Counted rows: 101 (350 g from the condition), 102 (sold, 180 g from
  // the size), 103 (900 g, no author: listed but not uploaded).
  //   CountAll 3 (category fields), VolumeAll 456,000 + 248,400 + 935,550 = 1,639,950
  //   WeightAll 1430, PriceAll 40.50; sold 1 / 180 / 8.00 / 248,400;
  //   on offer 2 / 1250 / 32.50 / 1,391,550.
  //   Volume/book 1,639,950 / 3000 = 546.65 -> 547; 248.4 -> 248; 695.775 -> 696.
  //   Weight/book 476.67 -> 477; 180; 625. Euro/book 13.50; 8.00; 16.25.
  //   Shares: count 33.33 / 66.67; volume 15.15 / 84.85; weight 12.59 / 87.41;
  //   price 19.75 / 80.25. Categories 12 (twice) and 7.
  std::string expected =
      Banner() + Lines({"Zustand: Gepflegt. ", "Datei zu verarbeiten: liste.txt", "", "Datei: export.txt",
                        "Ausgabedatei: 00001.txt", "   1. 101 Gedichte", "   2. 103 Atlas"}) +
      ReportHeading() +
      Label("Summe Volumen") + Cell("0.002 m^3") + Cell("0.000 m^3") + Cell("0.001 m^3") + "\r\n" +
      Label("Summe Gewicht") + Cell("1.43 kg") + Cell("0.18 kg") + Cell("1.25 kg") + "\r\n" +
      Label("Summe Euro:") + Cell("40.50 Euro") + Cell("8.00 Euro") + Cell("32.50 Euro") + "\r\n" +
      Label("Anzahl Buecher:") + Cell("3") + Cell("1") + Cell("2") + "\r\n" +
      Label("Volumen/Buch:") + Cell("547 cm^3/Buch") + Cell("248 cm^3/Buch") + Cell("696 cm^3/Buch") + "\r\n" +
      Label("Gewicht/Buch:") + Cell("477 g/Buch") + Cell("180 g/Buch") + Cell("625 g/Buch") + "\r\n" +
      Label("Euro/Buch:") + Cell("13.50 Euro/Buch") + Cell("8.00 Euro/Buch") + Cell("16.25 Euro/Buch") + "\r\n" +
      Label("Prozente Anz:") + Cell("100.00 %") + Cell("33.33 %") + Cell("66.67 %") + "\r\n" +
      Label("Prozente Vol:") + Cell("100.00 %") + Cell("15.15 %") + Cell("84.85 %") + "\r\n" +
      Label("Prozente Gew:") + Cell("100.00 %") + Cell("12.59 %") + Cell("87.41 %") + "\r\n" +
      Label("Prozente Eur:") + Cell("100.00 %") + Cell("19.75 %") + Cell("80.25 %") + "\r\n" +
      "\r\nSparten 7:1 12:2.\r\n";
  EXPECT_EQ(run.Console, expected);
  EXPECT_EQ(run.ExitCode, 0);
}

const char kTitle[] = "Alte Landkarten Mitteleuropas - Eine Einfuehrung in die Kartografie";

std::string BookExport() {
  return Row({"Bestell-Nr", "Autor", "Titel", "Verlag", "Ort", "Jahr", "Einband", "Zustand", "Kurzinfo", "Seiten",
              "Gewicht in g", "Format", "ID", "Ihr Preis in Euro"}) +
         Row({"4711", "Muster, Anna", kTitle, "Hanse-Verlag", "Bremen", "1987", "Leinen", "2 - 850 g",
              "Schutzumschlag berieben", "312", "", "240x170x30", "873402", "12,50"});
}

TEST(WorkedExampleTest, OneListedBookGetsItsLineRecordAndEntry) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp",
            "datei=liste.txt\r\nzustand=Gebraucht\r\ngross=http://bilder.example/gross\r\n"
            "klein=http://bilder.example/klein\r\nuser=20815\r\n");
  WriteFile(dir.Path / "liste.txt", "export.txt\r\n");
  WriteFile(dir.Path / "export.txt", BookExport());
  e2e::RunResult run = RunIn(dir.Path);

  const std::string order_address =
      "http://www.folioplatz.example/index.php3?target=kontakt&buchID=873402&partner=48213&showAlluID=20815"
      "&pid=60934";
  EXPECT_EQ(run.Files.at("booklink.lin"),
            Lines({kLinkListTitle, "", "Definition.", "Thumb {50}", "=http", "Autor", "Titel", "Publikation",
                   "Zustand", "Werte", "Best.-Nr.", "=http", "Preis {40}", "",
                   std::string("<img src=\"http://bilder.example/klein/4711.jpg\" alt=\"Muster, Anna: ") + kTitle +
                       "\">",
                   "http://bilder.example/gross/4711.jpg", "<font size=-1>Muster, Anna</font>",
                   std::string("<font size=-1>") + kTitle + "</font>",
                   "<font size=-1>Hanse-Verlag, Bremen (1987), Leinen</font>",
                   "<font size=-2>Gebraucht. Guter Zustand Schutzumschlag berieben</font>",
                   "<font size=-2>Seiten: 312, Gewicht: 1020 g, 240x170x30 mm (BxHxT)</font>", "4711", order_address,
                   "12.50", ""}));
  EXPECT_EQ(run.Files.at("bookindx.htm"),
            kIndexHeader + Lines({"<a href=\"http://bilder.example/gross/4711.jpg\" target=\"_blank\"><font "
                                  "size=1>Bild</font></a>",
                                  "<a href=\"" + order_address + "\"", " target=\"_blank\">4711</a>",
                                  " <i>Muster</i>:", " <b>Alte Landkarten Mitteleuropas</b>", " (1987)<br>"}) +
                kIndexFooter);

  // No category column: the count of all books is 0, so lines 7 to 9 show
  // only the offered column, stay open, and the table says "Sparten " alone.
  std::string expected =
      Banner() +
      Lines({"Datei zu verarbeiten: liste.txt", "Zustand: Gebraucht. ", "Grosse Bilder: http://bilder.example/gross/",
             "Kleine Bilder: http://bilder.example/klein/", "UserID bei folioplatz: 20815", "", "Datei: export.txt",
             "Ausgabedatei: 00001.txt", "   1. 4711 Alte Landkarten Mitteleuropas - Eine Einfuehrung in die Kart"}) +
      ReportHeading() +
      Label("Summe Volumen") + Cell("0.001 m^3") + Cell("0.000 m^3") + Cell("0.001 m^3") + "\r\n" +
      Label("Summe Gewicht") + Cell("0.85 kg") + Cell("0.00 kg") + Cell("0.85 kg") + "\r\n" +
      Label("Summe Euro:") + Cell("12.50 Euro") + Cell("0.00 Euro") + Cell("12.50 Euro") + "\r\n" +
      Label("Anzahl Buecher:") + Cell("0") + Cell("0") + Cell("1") + "\r\n" +
      Label("Volumen/Buch:") + kBlankCell + kBlankCell + Cell("1,224 cm^3/Buch") + "\r\n" +
      Label("Gewicht/Buch:") + kBlankCell + kBlankCell + Cell("850 g/Buch") + "\r\n" +
      Label("Euro/Buch:") + kBlankCell + kBlankCell + Cell("12.50 Euro/Buch") + "\r\n" + "\r\nSparten ";
  EXPECT_EQ(run.Console, expected);
}

TEST(WorkedExampleTest, RunWithoutExportsPrintsTheEmptyReport) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\n");
  WriteFile(dir.Path / "liste.txt", "fehlt.txt\r\nleer.txt\r\n");
  WriteFile(dir.Path / "leer.txt", "");
  e2e::RunResult run = RunIn(dir.Path);
  std::string expected =
      Banner() + Lines({"Datei zu verarbeiten: liste.txt"}) + ReportHeading() +
      Label("Summe Volumen") + Cell("0.000 m^3") + Cell("0.000 m^3") + Cell("0.000 m^3") + "\r\n" +
      Label("Summe Gewicht") + Cell("0.00 kg") + Cell("0.00 kg") + Cell("0.00 kg") + "\r\n" +
      Label("Summe Euro:") + Cell("0.00 Euro") + Cell("0.00 Euro") + Cell("0.00 Euro") + "\r\n" +
      Label("Anzahl Buecher:") + Cell("0") + Cell("0") + Cell("0") + "\r\n" +
      Label("Volumen/Buch:") + kBlankCell + kBlankCell + kBlankCell + "\r\n" +
      Label("Gewicht/Buch:") + kBlankCell + kBlankCell + kBlankCell + "\r\n" +
      Label("Euro/Buch:") + kBlankCell + kBlankCell + kBlankCell + "\r\n" + "\r\n\r\nSparten ";
  EXPECT_EQ(run.Console, expected);
  // Both exports are gone; the pages hold header (and footer) only.
  EXPECT_EQ(run.Files.count("fehlt.txt") + run.Files.count("leer.txt"), 0u);
  EXPECT_EQ(run.Files.at("bookindx.htm"), kIndexHeader + kIndexFooter);
  EXPECT_EQ(run.Files.at("booklink.lin"),
            Lines({kLinkListTitle, "", "Definition.", "Autor", "Titel", "Publikation", "Zustand", "Werte", "Best.-Nr.",
                   "=http", "Preis {40}", ""}));
}


// Two exports in two folders, named with backslashes and another letter
// case than on disk, between a missing and an empty one; no picture
// bases and an empty user ID.
TEST(WorkedExampleTest, TwoExportsNumberTheirBooksAndUploadFilesThroughTheRun) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\nuser=\r\n");
  WriteFile(dir.Path / "liste.txt", "fehlt.txt\r\nLAGER\\Alt.TXT\r\nleer.txt\r\nneu\\b.txt\r\n");
  WriteFile(dir.Path / "leer.txt", "");
  const std::string first =
      Row({"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "Format", "Ihr Preis in Euro", "Kurzinfo", "ID",
           "Sparten-Nr."}) +
      Row({"1", "A, Anna", "Erstes", "100", "100x200x10", "5,00", "", "11", "5"}) +
      Row({"2", "B, Bert", "Zweites", "200", "100x100x10", "9,00", "verkauft", "12", "5"}) +
      Row({"3", "", "Drittes", "0", "A5", "7", "", "13", "6"});
  const std::string second = Row({"Bestell-Nr", "Autor", "Titel", "Gewicht in g", "Sparten-Nr."}) +
                             Row({"7", "C, Carl", "Siebtes", "300", "5"}) +
                             Row({"", "D, Dora", "Ohne Nummer", "400", "12"});
  WriteFile(dir.Path / "lager" / "alt.txt", first);
  WriteFile(dir.Path / "lager" / "00001.txt", std::string(500, 'x'));  // left from an earlier run
  WriteFile(dir.Path / "neu" / "b.txt", second);
  e2e::RunResult run = RunIn(dir.Path);

  EXPECT_EQ(run.Files.at("lager/alt.txt"), first);
  EXPECT_EQ(run.Files.at("neu/b.txt"), second);
  EXPECT_EQ(run.Files.count("fehlt.txt") + run.Files.count("leer.txt"), 0u);
  // The header with "Ihr Preis in Euro", the sold row and the row without
  // author stay out of the first upload file.
  EXPECT_EQ(run.Files.at("lager/00001.txt"), "1\tA, Anna\tErstes\t120\t100x200x10 mm (BxHxT)\t5,00\t\t5\r\n");
  EXPECT_EQ(run.Files.at("neu/00002.txt"), second.substr(0, second.find("\r\n") + 2) +
                                               "7\tC, Carl\tSiebtes\t360\t5\r\n\tD, Dora\tOhne Nummer\t480\t12\r\n");

  // Counted: 1 (100 g), 2 (sold, 200 g), 3 (no weight, but the row before
  // reads 2), 7 (300 g); the row without order number is not.
  //   CountAll 5 (category fields 5, 5, 6, 5, 12); VolumeAll 200,000 + 100,000 + 0 ("A5")
  //   WeightAll 600; PriceAll 5 + 9 + 9999.99 (no comma) + 0 = 10,013.99 as a 32-bit value
  //   sold 1 / 200 g / 9.00 / 100,000; on offer 3 / 400 g / 10,004.99 / 200,000
  //   per book: 60, 100, 67 cm^3; 120, 200, 133 g; 2,002.80, 9.00, 3,335.00 Euro
  //   shares: 20.00 / 60.00; 33.33 / 66.67; 33.33 / 66.67; 0.09 / 99.91
  std::string expected =
      Banner() +
      Lines({"Datei zu verarbeiten: liste.txt", "UserID bei folioplatz: ", "", "Datei: LAGER\\Alt.TXT",
             "Ausgabedatei: LAGER\\00001.txt", "   1. 1 Erstes", "   2. 3 Drittes", "", "Datei: neu\\b.txt",
             "Ausgabedatei: neu\\00002.txt", "   3. 7 Siebtes"}) +
      ReportHeading() +
      Label("Summe Volumen") + Cell("0.000 m^3") + Cell("0.000 m^3") + Cell("0.000 m^3") + "\r\n" +
      Label("Summe Gewicht") + Cell("0.60 kg") + Cell("0.20 kg") + Cell("0.40 kg") + "\r\n" +
      Label("Summe Euro:") + Cell("10,013.99 Euro") + Cell("9.00 Euro") + Cell("10,004.99 Euro") + "\r\n" +
      Label("Anzahl Buecher:") + Cell("5") + Cell("1") + Cell("3") + "\r\n" +
      Label("Volumen/Buch:") + Cell("60 cm^3/Buch") + Cell("100 cm^3/Buch") + Cell("67 cm^3/Buch") + "\r\n" +
      Label("Gewicht/Buch:") + Cell("120 g/Buch") + Cell("200 g/Buch") + Cell("133 g/Buch") + "\r\n" +
      Label("Euro/Buch:") + Cell("2,002.80 Euro/Buch") + Cell("9.00 Euro/Buch") + Cell("3,335.00 Euro/Buch") +
      "\r\n" +
      Label("Prozente Anz:") + Cell("100.00 %") + Cell("20.00 %") + Cell("60.00 %") + "\r\n" +
      Label("Prozente Vol:") + Cell("100.00 %") + Cell("33.33 %") + Cell("66.67 %") + "\r\n" +
      Label("Prozente Gew:") + Cell("100.00 %") + Cell("33.33 %") + Cell("66.67 %") + "\r\n" +
      Label("Prozente Eur:") + Cell("100.00 %") + Cell("0.09 %") + Cell("99.91 %") + "\r\n" +
      "\r\nSparten 5:3 6:1 12:1.\r\n";
  EXPECT_EQ(run.Console, expected);

  const std::string no_user = "Keine User-ID in tomedesk.inp angegeben (User=)";
  EXPECT_EQ(run.Files.at("booklink.lin"),
            Lines({kLinkListTitle, "", "Definition.", "Autor", "Titel", "Publikation", "Zustand", "Werte",
                   "Best.-Nr.", "=http", "Preis {40}", "",
                   "<font size=-1>A, Anna</font>", "<font size=-1>Erstes</font>", "&nbsp;", "&nbsp;",
                   "<font size=-2> Gewicht: 120 g, 100x200x10 mm (BxHxT)</font>", "1", no_user, "5.00", "",
                   "<font size=-1></font>", "<font size=-1>Drittes</font>", "&nbsp;", "&nbsp;",
                   "<font size=-2> Gewicht: 0 g, A5</font>", "3", no_user, "9999.99", "",
                   "<font size=-1>C, Carl</font>", "<font size=-1>Siebtes</font>", "&nbsp;", "&nbsp;",
                   "<font size=-2> Gewicht: 360 g</font>", "7", no_user, "", ""}));
  const std::string link = "<a href=\"http://www.folioplatz.example/index.php3?target=kontakt&buchID=";
  EXPECT_EQ(run.Files.at("bookindx.htm"),
            kIndexHeader +
                Lines({link + "11&partner=48213&showAlluID=&pid=60934\"", " target=\"_blank\">1</a>", " <i>A</i>:",
                       " <b>Erstes</b>", "<br>",
                       link + "13&partner=48213&showAlluID=&pid=60934\"", " target=\"_blank\">3</a>", " <i></i>:",
                       " <b>Drittes</b>", "<br>",
                       "7", " <i>C</i>:", " <b>Siebtes</b>", "<br>"}) +
                kIndexFooter);
}

// Rows that do not end in CR LF: an LF alone leaves its last field to the
// next row, a lone CR lists the book and goes on, and a last row without
// LF is listed at its CR but never written.
TEST(WorkedExampleTest, RowsWithoutCrLfKeepTheirOddShapes) {
  TempDir dir;
  WriteFile(dir.Path / "tomedesk.inp", "datei=liste.txt\r\n");
  WriteFile(dir.Path / "liste.txt", "e.txt\r\n");
  WriteFile(dir.Path / "e.txt",
            "Bestell-Nr\tAutor\tTitel\tGewicht in g\r\n"
            "8\tF, Fritz\tLF-Zeile\t400\n"
            "9\tG, Gerd\tNeuntes\t500\r\n"
            "10\tH, Hans\tZehntes\r11\t\r\n"
            "12\tJ, Jan\tLetztes\t100\r");
  e2e::RunResult run = RunIn(dir.Path);
  EXPECT_EQ(run.Files.at("00001.txt"),
            "Bestell-Nr\tAutor\tTitel\tGewicht in g\r\n"
            "8\tF, Fritz\tLF-Zeile\t\n"
            "4009\tG, Gerd\tNeuntes\t600\r\n"
            "10\tH, Hans\tZehntes\r11\t\r\n");
  // "4009": the pending weight of the LF row ran into the next order
  // number. "Zehntes" is listed at its lone CR and again at the row's CR
  // (no weight, but the row before reads 4009); the field after the lone
  // CR is numbered one higher, so "11" lands in column 5, which has no name.
  std::string console = run.Console;
  std::string books = Lines({"   1. 4009 Neuntes", "   2. 10 Zehntes", "   3. 10 Zehntes", "   4. 12 Letztes"});
  EXPECT_NE(console.find(Lines({"Ausgabedatei: 00001.txt"}) + books + "\r\n"), std::string::npos) << console;
}
}  // namespace
