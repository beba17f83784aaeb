// Whole runs over small exports whose every output byte is worked out by
// hand: the upload file, the console transcript with its book lines,
// report and category table, and both page files.

#include <string>

#include <gtest/gtest.h>

#include "tests/end_to_end.h"

namespace {

using e2e::Banner;
using e2e::Lines;
using e2e::RunIn;
using e2e::TempDir;
using e2e::WriteFile;

std::string Row(std::initializer_list<std::string_view> fields) {
  std::string row;
  for (std::string_view field : fields) {
    if (!row.empty()) row += '\t';
    row += field;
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

const std::string kIndexHeader = Lines({
    "<p align=justify>Sie finden auf dieser Seite einen Kurzzugriff",
    "&uuml;ber die Bestellnummer",
    "(<b><small>danach sortiert und mit Klick darauf bestellbar</small></b>)",
    "auf meine bei",
    "<a href=\"http://partner.klicknetz.example/click.asp?ref=48213&site=5127&type=text&tnb=1\" "
    "target=\"_blank\">folioplatz.example</a> angebotenen B&uuml;cher.<p>",
    "<p align=justify>Alternativ k&ouml;nnen Sie auch einen Blick in",
    "die bebilderte <a href=\"http://www.tomedesk.example/booklink.html\">Tabelle</a>",
    "werfen. Der Aufruf der Tabelle dauert aber sehr lange!</p>",
});

const std::string kIndexFooter = Lines({
    "<p align=justify><font size=1>Diese Tabelle wurde mit <a "
    "href=\"http://www.tomedesk.example/software/tomedes.html\">TomeDesk</a> 1.22 erzeugt.</p>",
});

const std::string kLinkListTitle =
    "Meine B&uuml;cher bei <a href=\"http://partner.klicknetz.example/click.asp?ref=48213&site=5127&type=text&tnb=1\" "
    "target=\"_blank\">www.folioplatz.example</a>:";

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

}  // namespace
