#include "driver/hints.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>
#include <string>
#include <vector>

#include "driver/export_hints.h"
#include "driver/failure_hints.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "text/utf8.h"

namespace {

constexpr std::array<std::string_view, 5> kKnownKeys = {"zustand", "datei", "gross", "klein", "user"};

constexpr std::string_view kPrefix = "tomedesk: ";

// The bytes of a valid UTF-8 sequence of more than one byte that starts
// text, or 0; also 0 for the C1 controls, which a terminal would act on.
std::size_t Utf8SequenceLength(std::string_view text) {
  std::size_t length = Utf8CharacterLength(text);
  return length < 2 || IsC1Control(text) ? 0 : length;
}

std::string Escaped(unsigned char byte) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default: {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02X", byte);
      return text;
    }
  }
}

std::string Quoted(std::string_view text) { return "\u201E" + ShownText(text) + "\u201C"; }

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string_view WithoutTrailingBlanksAndTabs(std::string_view key) {
  std::size_t end = key.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : key.substr(0, end + 1);
}

constexpr std::string_view kLineEndCure = " (oder im Editor CR LF als Zeilenende w\u00E4hlen).";

// "unix2dos NAME", or words for a name that cannot be typed.
std::string Cure(std::string_view tool, std::string_view name) {
  std::string typed = CommandName(name);
  if (typed.empty()) return std::string(tool) + " mit dem Namen der Datei (er l\u00E4sst sich nicht eintippen; "
                                                 "benennen Sie die Datei erst um)";
  return std::string(tool) + " " + typed;
}

// A settings or list file with LF bytes, which end no line there.
std::string LineFeedHint(std::string_view name, const LineFileHints& file, std::string_view one_line) {
  std::string hint(kPrefix);
  hint += ShownName(name);
  if (file.Lines == 1) {
    hint += " hat LF-Zeilenenden ohne CR und wird darum als eine einzige Zeile gelesen ";
    hint += one_line;
  } else {
    hint += " hat in Zeile " + std::to_string(file.FirstLineWithLineFeed);
    if (file.LinesWithLineFeed > 1)
      hint += " und " + std::to_string(file.LinesWithLineFeed - 1) + " weiteren";
    hint +=
        " LF-Zeilenenden ohne CR; ein LF allein beendet keine Zeile, was danach steht, geh\u00F6rt noch "
        "zu dieser Zeile";
  }
  hint += ". Abhilfe: " + Cure("unix2dos", name);
  hint += kLineEndCure;
  return hint;
}

// A settings line as a hint quotes it; a long one is cut and its length said.
std::string QuotedLine(const NotedLine& line) {
  std::string shown = Quoted(line.Text);
  if (ShownText(line.Text) != ShownText(line.Text, kWhole) || line.Length > static_cast<std::int64_t>(line.Text.size())) {
    shown += " (eine Zeile von " + std::to_string(line.Length) + " Bytes)";
  }
  return shown;
}

std::string UnknownKeyHint(const NotedLine& line) {
  std::string hint = std::string(kPrefix) + "tomedesk.inp Zeile " + std::to_string(line.Number) + ": " +
                     QuotedLine(line) + " wird \u00FCbergangen: ";
  std::string_view likely = LikelyKey(line.Key);
  if (!likely.empty() && WithoutTrailingBlanksAndTabs(line.Key) == likely) {
    hint += "Leerzeichen oder Tabs vor dem = machen den Schl\u00FCssel unbekannt";
  } else {
    hint += "der Schl\u00FCssel " + Quoted(line.Key) + " ist unbekannt";
  }
  if (likely.empty()) return hint + "; bekannt sind datei, zustand, gross, klein und user.";
  return hint + "; gemeint ist wohl " + Quoted(std::string(likely) + "=") + ".";
}

std::string DroppedPictureHint(const NotedLine& line, std::string_view key, std::string_view loss) {
  return std::string(kPrefix) + "tomedesk.inp Zeile " + std::to_string(line.Number) + ": " +
         QuotedLine(line) + " beginnt nicht mit http:// und wird verworfen, damit fehlt " +
         std::string(loss) + "; tragen Sie bei " + std::string(key) +
         "= eine Adresse ein, die mit http:// beginnt (https:// nimmt das Programm nicht an).";
}

std::string SkippedExportHint(std::string_view list_name, const NotedLine& line) {
  return std::string(kPrefix) + ShownName(list_name) + " Zeile " + std::to_string(line.Number) + ": \u201E" +
         ShownName(line.Text) +
         "\u201C fehlt oder ist leer und wird \u00FCbergangen (eine leere Datei dieses Namens wird gel\u00F6scht); "
         "pr\u00FCfen Sie Namen und Ordner.";
}

constexpr std::string_view kSpreadsheetCure =
    ", oder im Tabellenprogramm beim Speichern CR LF (Windows) als Zeilenende w\u00E4hlen.";

std::string LineEndsHint(const ExportLineEndHint& exported) {
  std::string name = ShownName(exported.Name);
  if (exported.LineFeedsOnly) {
    return std::string(kPrefix) + name +
           " hat LF-Zeilenenden ohne CR: seine Zeilen laufen in der Ausgabedatei ineinander, und kein Buch "
           "wird gelistet. Abhilfe: " +
           Cure("unix2dos", exported.Name) + std::string(kSpreadsheetCure);
  }
  std::string command = CommandName(exported.Name);
  std::string cure = command.empty() ? Cure("mac2unix und dann unix2dos", exported.Name)
                                     : "mac2unix " + command + " && unix2dos " + command;
  return std::string(kPrefix) + name +
         " hat CR-Zeilenenden ohne LF: keine Zeile wird beendet, die Ausgabedatei bleibt leer, und die Felder "
         "nach der ersten Zeile landen in falschen Spalten. Abhilfe: " +
         cure + std::string(kSpreadsheetCure);
}

std::string PricesHint(const RunHints& hints) {
  std::int64_t count = hints.PricesWithoutComma;
  std::string hint = std::string(kPrefix) + std::to_string(count) +
                     (count == 1 ? " Preis ohne Komma z\u00E4hlt" : " Preise ohne Komma z\u00E4hlen") +
                     " als 9999.99 in der Statistik und in booklink.lin: Bestell-Nr. ";
  for (std::size_t i = 0; i < hints.FirstPrices.size(); ++i) {
    const PriceHint& price = hints.FirstPrices[i];
    if (i > 0) hint += ", ";
    hint += ShownText(price.OrderNumber) + " (" + ShownName(price.ExportName) + ")";
  }
  auto named = static_cast<std::int64_t>(hints.FirstPrices.size());
  if (count > named) hint += " und " + std::to_string(count - named) + " weitere";
  return hint + "; schreiben Sie Preise mit Dezimalkomma (12,50 statt 12.50 oder 12).";
}

// The folder a file left behind lies in: the one the system says holds
// it, else the run's own.
std::string HoldingFolder(const NameFacts& facts, const HintSurroundings& around) {
  return ShownName(facts.Folder.empty() ? around.Folder : facts.Folder);
}

// A name that read as missing or empty and stopped the run, as what it
// really is. what is "tomedesk.inp" or "die Listendatei liste.txt (aus ...)";
// left_empty tells of the empty file left behind in the folder it names.
std::string StopHint(const std::string& what, const NameFacts& facts, const HintSurroundings& around,
                     std::string_view left_empty, std::string_view cure) {
  std::string hint = std::string(kPrefix) + what;
  switch (facts.Nature) {
    case NameNature::kDanglingLink:
      return hint + " ist ein symbolischer Link in " + ShownName(around.Folder) + " auf \u201E" +
             ShownName(facts.LinkTarget) +
             "\u201C, das es nicht gibt; darum gilt die Datei als fehlend, und nichts wurde angelegt. Legen Sie "
             "die Datei an, auf die er zeigt, oder ersetzen Sie den Link durch die Datei selbst" +
             std::string(cure);
    case NameNature::kDevice:
    case NameNature::kOther:
      return hint + " in " + ShownName(around.Folder) +
             " ist keine Datei, sondern ein Ger\u00E4t oder eine Pipe, und liest sich leer; ersetzen Sie es durch "
             "eine Datei" + std::string(cure);
    default:
      return hint + std::string(left_empty) + HoldingFolder(facts, around) + std::string(cure);
  }
}

void AddSettingsHints(const RunHints& hints, const HintSurroundings& around, std::vector<PlacedHint>& out) {
  if (!hints.SettingsRead) {
    if (!hints.Failure) {
      out.push_back({kAboutSettings, 0, 0,
                     StopHint("tomedesk.inp", around.Settings, around,
                              " fehlte oder war leer; jetzt liegt eine leere tomedesk.inp in ",
                              ". Starten Sie tomedesk im Ordner Ihrer Einstellungen, oder tragen Sie dort "
                              "mindestens datei= mit dem Namen Ihrer Listendatei ein (siehe man tomedesk).")});
    }
    return;
  }
  if (hints.Settings.LinesWithLineFeed > 0) {
    out.push_back({kAboutSettings, hints.Settings.FirstLineWithLineFeed, 0,
                   LineFeedHint("tomedesk.inp", hints.Settings,
                                "(h\u00F6chstens ihr erster Schl\u00FCssel z\u00E4hlt, und sein Wert l\u00E4uft "
                                "\u00FCber alle Zeilen; beginnt sie mit einem Kommentar, ist alles Kommentar)")});
  }
  for (const NotedLine& line : hints.UnknownKeys.First) {
    out.push_back({kAboutSettings, line.Number, 0, UnknownKeyHint(line)});
  }
  if (hints.UnknownKeys.More > 0) {
    out.push_back({kAboutSettings, hints.UnknownKeys.First.back().Number, 1,
                   std::string(kPrefix) + "tomedesk.inp hat " + std::to_string(hints.UnknownKeys.More) +
                       " weitere Zeilen mit unbekanntem Schl\u00FCssel."});
  }
  if (hints.DroppedLarge) {
    out.push_back({kAboutSettings, hints.DroppedLarge->Number, 0,
                   DroppedPictureHint(*hints.DroppedLarge, "gross", "jeder Link auf die gro\u00DFen Bilder")});
  }
  if (hints.DroppedSmall) {
    out.push_back({kAboutSettings, hints.DroppedSmall->Number, 0,
                   DroppedPictureHint(*hints.DroppedSmall, "klein",
                                      "jedes Vorschaubild mit der Spalte Thumb in booklink.lin")});
  }
  // About the whole file: after its lines.
  if (auto user = MissingUserIdHint(hints)) out.push_back({kAboutSettings, hints.Settings.Lines + 1, 0, *user});
}

void AddListHints(const RunHints& hints, const HintSurroundings& around, std::vector<PlacedHint>& out) {
  if (hints.ListLeftEmpty) {
    out.push_back({kAboutList, 0, 0,
                   StopHint("die Listendatei " + ShownName(hints.ListName) + " (aus datei= in tomedesk.inp)",
                            around.List, around, " fehlte oder war leer und liegt jetzt leer in ",
                            "; tragen Sie dort die Namen der Exportdateien ein, einen je Zeile, mit CR LF am "
                            "Zeilenende.")});
  }
  if (hints.List.LinesWithLineFeed > 0) {
    out.push_back({kAboutList, hints.List.FirstLineWithLineFeed, 0,
                   LineFeedHint(hints.ListName, hints.List,
                                "(alle Namen gelten als ein einziger Name, der LF-Bytes enth\u00E4lt und so kein Dateiname ist)")});
  }
  // A skipped export is one of the exports in list order.
  for (const NotedLine& line : hints.SkippedExports.First) {
    out.push_back({kAboutExport, line.Number, 0, SkippedExportHint(hints.ListName, line)});
  }
  if (hints.SkippedExports.More > 0) {
    out.push_back({kAboutRunEnd, 0, 0,
                   std::string(kPrefix) + ShownName(hints.ListName) + " nennt " +
                       std::to_string(hints.SkippedExports.More) +
                       " weitere Exportdateien, die fehlen oder leer sind und \u00FCbergangen werden."});
  }
}

// The hints about the exports, each at its list line (and within an
// export at its row), so that every export's hints come together in list
// order, whatever part of the run noted them.
void AddExportHints(const RunHints& hints, std::vector<PlacedHint>& out) {
  for (const ExportLineEndHint& exported : hints.ExportLineEnds) {
    out.push_back({kAboutExport, exported.ListLine, 0, LineEndsHint(exported)});
  }
  // An export whose conversion a failure ended: its LF before any CR is
  // already telling.
  if (hints.Converting && hints.LineFeeds > 0 && hints.CarriageReturns == 0) {
    out.push_back({kAboutExport, hints.ExportListLine, 0, LineEndsHint({hints.ExportName, true, 0})});
  }
  for (const ExportContentNotes& exported : hints.Exports) {
    for (ExportHint& hint : ExportContentHints(exported)) {
      out.push_back({kAboutExport, exported.ListLine, hint.Row, std::move(hint.Text)});
    }
  }
  // The prices of every export in one hint, at the first of them.
  if (hints.PricesWithoutComma > 0) {
    out.push_back({kAboutExport, hints.FirstPrices.front().ListLine, 1, PricesHint(hints)});
  }
}

void AddFailureHint(const RunHints& hints, const HintSurroundings& around, std::vector<PlacedHint>& out) {
  if (!hints.Failure) return;
  if (hints.Failure->Number == kFailAlreadyOpen && hints.Failure->FailedOperation == kOpLock) {
    out.push_back({kAboutSettings, 0, 0,
                   std::string(kPrefix) + "ein anderer tomedesk-Lauf arbeitet gerade in " +
                       ShownName(around.Folder) +
                       " (er h\u00E4lt die Sperre des Ordners); warten Sie, bis er endet, und starten Sie "
                       "dann erneut."});
    return;
  }
  out.push_back(FailureHint(hints, around));
}

}  // namespace

std::string ShownText(std::string_view bytes, std::size_t limit) {
  std::string shown;
  std::size_t characters = 0;
  while (!bytes.empty()) {
    if (characters == limit) return shown + "\u2026";
    auto byte = static_cast<unsigned char>(bytes[0]);
    std::size_t length = byte >= 0x80 ? Utf8SequenceLength(bytes) : 1;
    if (length > 1) {
      shown.append(bytes.substr(0, length));
    } else if (byte < 32 || byte >= 127) {
      shown += Escaped(byte);
      length = 1;
    } else {
      shown.push_back(static_cast<char>(byte));
    }
    bytes.remove_prefix(length);
    ++characters;
  }
  return shown;
}

std::string ShownName(std::string_view name) { return ShownName(name, static_cast<std::int64_t>(name.size())); }

std::string ShownName(std::string_view name, std::int64_t bytes) {
  if (bytes <= static_cast<std::int64_t>(kLongestName)) return ShownText(name, kWhole);
  return ShownText(name) + " (ein Name von " + std::to_string(bytes) + " Bytes)";
}

std::string CommandName(std::string_view name) {
  if (name.empty() || ShownText(name, kWhole) != name) return "";
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  bool plain = !path.empty() && path[0] != '-' && std::all_of(path.begin(), path.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '/';
  });
  if (plain) return path;
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  // A name that begins with "-" would read as an option.
  if (path[0] == '-') return "./" + quoted + "'";
  return quoted + "'";
}

std::string_view LikelyKey(std::string_view key) {
  std::string_view trimmed = WithoutTrailingBlanksAndTabs(key);
  std::string_view best;
  std::size_t best_distance = 3;
  for (std::string_view known : kKnownKeys) {
    if (trimmed == known) return known;
    std::size_t distance = EditDistance(key, known);
    if (distance < best_distance) {
      best = known;
      best_distance = distance;
    }
  }
  return best;
}

std::vector<std::string> ChooseHints(const RunHints& hints, const HintSurroundings& around) {
  std::vector<PlacedHint> placed;
  AddSettingsHints(hints, around, placed);
  AddListHints(hints, around, placed);
  AddExportHints(hints, placed);
  AddFailureHint(hints, around, placed);
  std::stable_sort(placed.begin(), placed.end(), [](const PlacedHint& a, const PlacedHint& b) {
    return std::tie(a.File, a.Line, a.Row) < std::tie(b.File, b.Line, b.Row);
  });
  std::vector<std::string> out;
  for (PlacedHint& hint : placed) out.push_back(std::move(hint.Text));
  return out;
}

void PrintHints(const std::vector<std::string>& hints, bool open_line) {
  std::string text = open_line && !hints.empty() ? "\n" : "";
  for (const std::string& hint : hints) text += hint + "\n";
  WriteStandardError(text);
}
