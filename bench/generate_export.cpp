// Writes a stock export of a chosen size for the benchmark, with the
// settings file and the list file of a run over it:
//
//   generate_export [--seed=N] FOLDER BYTES
//   generate_export [--seed=N] --huge FOLDER [BYTES]
//
// FOLDER gets tomedesk.inp, liste.txt and bestand.txt; bestand.txt is
// exactly BYTES long. The rows are invented German books, about 150 bytes
// each, with CR LF line ends and umlauts in code page 850; the same seed
// gives the same bytes. --huge writes an export above 4 GiB (4.5 GiB by
// default) whose rows have no order numbers, so that no book is listed
// and the page files stay small; it refuses unless the disk has room for
// the export and the upload file a run writes beside it.

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::uint64_t kHugeMinimum = 4 * kGiB;
constexpr std::uint64_t kHugeDefault = 4 * kGiB + kGiB / 2;
constexpr std::uint64_t kRoomReserve = kGiB;

// The settings text "zustand" of the run; the generator puts it in front
// of a few short descriptions already, as a seller's table would have it.
constexpr std::string_view kConditionSetting = "Gebraucht, sauber und vollständig";

struct Options {
  std::string Folder;
  std::uint64_t Bytes = 0;
  std::uint64_t Seed = 1;
  bool Huge = false;
};

// splitmix64: fixed and portable, unlike the distributions of <random>.
struct Random {
  std::uint64_t State;
  std::uint64_t Next() {
    std::uint64_t z = (State += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // 0 to n - 1
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  bool Percent(int p) { return Below(100) < p; }
};

// The word lists are written in UTF-8 here and stored as the code page 850
// bytes a DOS spreadsheet export holds: ä 132, ö 148, ü 129, ß 225, Ä 142,
// Ö 153, Ü 154.
std::string Cp850(std::string_view utf8) {
  static constexpr std::array<std::pair<std::string_view, char>, 7> kMap{{
      {"ä", '\x84'}, {"ö", '\x94'}, {"ü", '\x81'}, {"ß", '\xE1'},
      {"Ä", '\x8E'}, {"Ö", '\x99'}, {"Ü", '\x9A'},
  }};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool mapped = false;
    for (const auto& [from, to] : kMap) {
      if (utf8.substr(i, from.size()) == from) {
        out.push_back(to);
        i += from.size();
        mapped = true;
        break;
      }
    }
    if (!mapped) out.push_back(utf8[i++]);
  }
  return out;
}

std::vector<std::string> Cp850List(std::initializer_list<std::string_view> words) {
  std::vector<std::string> list;
  for (std::string_view word : words) list.push_back(Cp850(word));
  return list;
}

struct Words {
  std::vector<std::string> Surnames = Cp850List({
      "Müller", "Schröder", "Bäumer", "Köhler", "Weiß", "Hofmann", "Krüger", "Lindqvist",
      "Brandt", "Vogel", "Jäger", "Zimmermann", "Groß", "Fröhlich", "Seidel", "Kästner",
      "Hübner", "Lorenz", "Wendt", "Sommerfeld", "Dörfler", "Ebner", "Falkenberg", "Götz",
      "Haller", "Imhof", "Jung", "Kranich", "Lüders", "Mahler", "Nußbaum", "Ostrowski"});
  std::vector<std::string> FirstNames = Cp850List({
      "Anna", "Bernd", "Clara", "Dieter", "Elke", "Friedrich", "Gerda", "Hans", "Ilse",
      "Jürgen", "Käthe", "Lothar", "Marianne", "Norbert", "Ottilie", "Paul", "Renate",
      "Sören", "Theresia", "Ulrich", "Veronika", "Wolfgang"});
  std::vector<std::string> Nouns = Cp850List({
      "Gärten", "Brücken", "Wälder", "Städte", "Flüsse", "Mühlen", "Schlösser", "Häfen",
      "Briefe", "Lieder", "Märchen", "Wege", "Stürme", "Inseln", "Dörfer", "Türme"});
  std::vector<std::string> Adjectives = Cp850List({
      "Alte", "Vergessene", "Schöne", "Stille", "Große", "Kleine", "Dunkle", "Grüne",
      "Fränkische", "Märkische", "Nördliche", "Südliche"});
  std::vector<std::string> Regions = Cp850List({
      "am Rhein", "der Alpen", "Ostpreußens", "im Harz", "an der Küste", "Thüringens",
      "der Lüneburger Heide", "im Schwarzwald", "Mitteleuropas", "am Bodensee"});
  std::vector<std::string> Subtitles = Cp850List({
      "Eine Einführung", "Ein Führer für Reisende", "Erzählungen", "Gedichte und Prosa",
      "Bilder und Berichte", "Ein Lesebuch"});
  std::vector<std::string> Publishers = Cp850List({
      "Hanse-Verlag", "Nordlicht", "Rheinland", "Kosmos", "Reclam", "Insel-Bücherei",
      "Südwest", "Bärenreiter", "Fackelträger", "Mühlstein"});
  std::vector<std::string> Places = Cp850List({
      "München", "Köln", "Düsseldorf", "Göttingen", "Nürnberg", "Würzburg", "Lübeck",
      "Zürich", "Bremen", "Kiel", "Stuttgart", "Leipzig"});
  std::vector<std::string> Bindings = Cp850List({
      "Leinen", "Pappband", "Broschur", "Halbleder", "Taschenbuch", "Hardcover",
      "OLn. mit Schutzumschlag"});
  std::vector<std::string> Remarks = Cp850List({
      "Leichte Gebrauchsspuren", "Schutzumschlag berieben", "Namenseintrag auf Vorsatz",
      "Ecken bestoßen", "Seiten leicht gebräunt", "wie neu", "Rücken verblasst",
      "Stempel auf Titelblatt", ""});
};

// Fields of one row, in the column order of kHeader.
using Row = std::array<std::string, 15>;
constexpr std::size_t kShortInfoField = 12;

// The price column is not titled exactly "Ihr Preis in Euro": a row that
// holds that text is never written, and the upload file keeps its header.
constexpr std::array<std::string_view, 15> kHeader{
    "Bestell-Nr", "Autor", "Titel", "Verlag", "Ort", "Jahr", "Einband", "Zustand",
    "Format", "Gewicht in g", "Seiten", "Ihr Preis in EURO", "Kurzinfo", "ID", "Sparten-Nr."};

const std::string& Pick(Random& random, const std::vector<std::string>& list) {
  return list[static_cast<std::size_t>(random.Below(static_cast<int>(list.size())))];
}

std::string Author(Random& random, const Words& words) {
  if (random.Percent(6)) return "";
  std::string author = Pick(random, words.Surnames) + ", " + Pick(random, words.FirstNames);
  if (random.Percent(8)) author += " und " + Pick(random, words.FirstNames) + " " + Pick(random, words.Surnames);
  return author;
}

std::string Title(Random& random, const Words& words) {
  std::string title = Pick(random, words.Adjectives) + " " + Pick(random, words.Nouns);
  if (random.Percent(60)) title += " " + Pick(random, words.Regions);
  if (random.Percent(30)) title += " - " + Pick(random, words.Subtitles);
  return title;
}

// Fills the condition, size and weight columns: the weight stands in the
// condition ("2 - 350 g"), in the size ("... mm (BxHxT) - Gewicht: 350")
// or in its own column, as exports of different years have it.
void Measures(Random& random, Row& row) {
  int weight = random.Between(80, 1800);
  int condition = random.Between(1, 4);
  int width = random.Between(100, 240), height = random.Between(150, 320), depth = random.Between(5, 60);
  std::string size = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  int form = random.Below(100);
  row[7] = std::to_string(condition);
  row[8] = size;
  if (form < 30) {
    row[7] += " - " + std::to_string(weight) + " g";
  } else if (form < 55) {
    row[8] += " mm (BxHxT) - Gewicht: " + std::to_string(weight);
  } else {
    row[9] = std::to_string(weight);
  }
  if (random.Percent(2)) row[8] = random.Percent(50) ? "A5" : std::to_string(width) + "x" + std::to_string(height);
}

std::string Price(Random& random) {
  int cents = random.Between(150, 9000);
  if (random.Percent(10)) return std::to_string(cents / 100);
  std::string fraction = std::to_string(cents % 100);
  return std::to_string(cents / 100) + "," + (fraction.size() == 1 ? "0" : "") + fraction;
}

std::string ShortInfo(Random& random, const Words& words, const std::string& prefix) {
  if (random.Percent(9)) return "verkauft";
  std::string remark = Pick(random, words.Remarks);
  if (random.Percent(3)) return prefix + remark;
  return remark;
}

Row MakeRow(Random& random, const Words& words, std::uint64_t number, bool with_order_number,
            const std::string& prefix) {
  Row row;
  if (with_order_number) row[0] = std::to_string(10000 + number);
  row[1] = Author(random, words);
  row[2] = Title(random, words);
  row[3] = Pick(random, words.Publishers);
  row[4] = Pick(random, words.Places);
  if (random.Percent(97)) row[5] = std::to_string(random.Between(1890, 2003));
  row[6] = Pick(random, words.Bindings);
  Measures(random, row);
  if (random.Percent(90)) row[10] = std::to_string(random.Between(48, 960));
  row[11] = Price(random);
  row[kShortInfoField] = ShortInfo(random, words, prefix);
  row[13] = std::to_string(870000 + number * 7 % 1000003);
  row[14] = std::to_string(random.Between(1, 150));
  return row;
}

std::size_t RowLength(const Row& row) {
  std::size_t length = 0;
  for (const std::string& field : row) length += field.size() + 1;
  return length + 1;  // the TABs, the CR and the LF
}

// Lengthens the short description so that the row is exactly length bytes.
void PadRow(Row& row, std::size_t length) {
  static const std::string kFiller = Cp850(" Mit Exlibris des Vorbesitzers, Seiten sauber und fest.");
  std::string& info = row[kShortInfoField];
  if (info == "verkauft") info = "Gut";
  while (RowLength(row) < length) info += kFiller.substr(0, length - RowLength(row));
}

struct Output {
  std::FILE* File = nullptr;
  std::string Path;
};

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "generate_export: %s\n", message.c_str());
  std::exit(1);
}

Output OpenOutput(const std::string& path) {
  Output out{std::fopen(path.c_str(), "wb"), path};
  if (out.File == nullptr) Die(path + ": " + std::strerror(errno));
  std::setvbuf(out.File, nullptr, _IOFBF, 1 << 20);
  return out;
}

void Put(Output& out, std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.File) != bytes.size()) {
    Die(out.Path + ": " + std::strerror(errno));
  }
}

void CloseOutput(Output& out) {
  if (std::fclose(out.File) != 0) Die(out.Path + ": " + std::strerror(errno));
}

void PutRow(Output& out, const Row& row) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    Put(out, row[i]);
    Put(out, i + 1 < row.size() ? "\t" : "\r\n");
  }
}

std::string HeaderText() {
  std::string text;
  for (std::size_t i = 0; i < kHeader.size(); ++i) {
    text += kHeader[i];
    text += i + 1 < kHeader.size() ? "\t" : "\r\n";
  }
  return text;
}

// The export is written row by row; the last row is held back and padded
// so that the file ends exactly at the requested length with a CR LF.
void WriteExport(const Options& options, const std::string& prefix) {
  std::string header = HeaderText();
  if (options.Bytes < header.size()) Die("the size must be at least " + std::to_string(header.size()));
  Output out = OpenOutput(options.Folder + "/bestand.txt");
  Put(out, header);
  std::uint64_t written = header.size();
  Random random{options.Seed};
  Words words;
  bool have_pending = false;
  Row pending;
  for (std::uint64_t number = 1;; ++number) {
    Row row = MakeRow(random, words, number, !options.Huge, prefix);
    std::size_t length = RowLength(row);
    if (written + length > options.Bytes) break;
    if (have_pending) PutRow(out, pending);
    pending = row;
    have_pending = true;
    written += length;
  }
  if (have_pending) {
    PadRow(pending, RowLength(pending) + static_cast<std::size_t>(options.Bytes - written));
    PutRow(out, pending);
  } else if (written < options.Bytes) {
    Die("the size leaves no room for a row");
  }
  CloseOutput(out);
}

void WriteTextFile(const std::string& path, std::initializer_list<std::string_view> lines) {
  Output out = OpenOutput(path);
  for (std::string_view line : lines) {
    Put(out, line);
    Put(out, "\r\n");
  }
  CloseOutput(out);
}

void WriteSettings(const Options& options) {
  std::string condition = "zustand=" + Cp850(kConditionSetting);
  WriteTextFile(options.Folder + "/tomedesk.inp",
                {"' Einstellungen des Leistungstests", "datei=liste.txt", condition,
                 "gross=http://www.antiquariat-muster.example/bilder/gross",
                 "klein=http://www.antiquariat-muster.example/bilder/klein", "user=20815"});
  WriteTextFile(options.Folder + "/liste.txt", {"bestand.txt"});
}

// A run writes an upload file about as long as the export beside it.
void RequireRoom(const Options& options) {
  struct statvfs disk;
  if (::statvfs(options.Folder.c_str(), &disk) != 0) Die(options.Folder + ": " + std::strerror(errno));
  std::uint64_t free_bytes = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
  std::uint64_t needed = 2 * options.Bytes + kRoomReserve;
  if (free_bytes < needed) {
    Die("not enough room in " + options.Folder + ": " + std::to_string(free_bytes / (1 << 20)) +
        " MiB free, " + std::to_string(needed / (1 << 20)) + " MiB needed");
  }
}

std::uint64_t ParseBytes(const std::string& text) {
  char* end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0') Die("not a byte count: " + text);
  return value;
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--huge") {
      options.Huge = true;
    } else if (argument.starts_with("--seed=")) {
      options.Seed = ParseBytes(argument.substr(7));
    } else {
      positional.push_back(argument);
    }
  }
  bool size_given = positional.size() == 2;
  if (positional.empty() || positional.size() > 2 || (!options.Huge && !size_given)) {
    Die("usage: generate_export [--seed=N] FOLDER BYTES | [--seed=N] --huge FOLDER [BYTES]");
  }
  options.Folder = positional[0];
  options.Bytes = size_given ? ParseBytes(positional[1]) : kHugeDefault;
  if (options.Huge && options.Bytes <= kHugeMinimum) Die("a huge export is above 4 GiB");
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (::mkdir(options.Folder.c_str(), 0777) != 0 && errno != EEXIST) {
    Die(options.Folder + ": " + std::strerror(errno));
  }
  if (options.Huge) RequireRoom(options);
  std::string prefix = Cp850(kConditionSetting) + ". ";
  WriteSettings(options);
  WriteExport(options, prefix);
  return 0;
}
