/*
 * Turns the notes of a run into hints on the settings, the list and the prices, each with a place
 * to sort it by. The three Choose functions append to the caller's vector and do not sort it. They
 * go through the notes kind by kind, naming the first few cases singly and counting the rest in
 * one further hint. Placed builds each hint, taking its kind from the entry of the hint's id, and
 * is shared with the choice of the failure hint.
 */
#include "driver/hint_choice.h"

#include <algorithm>
#include <tuple>

#include "driver/hints.h"

namespace {

// A settings or list file with LF bytes, which end no line there.
PlacedHint LineFeedHint(HintFile file, const std::string& name, const NameFacts& facts,
                        const LineFileNotes& lines, const HintStyle& style) {
  // Callers make sure that at least one line has an LF. The further lines exclude the first one,
  // so 3 such lines are told as the first and 2 more.
  HintValues values = {Name("datei", name), Command("befehl", DiskName(facts, name))};
  values.push_back(Number("zeile", lines.FirstLineWithLineFeed));
  values.push_back(Number("weitere", lines.LinesWithLineFeed - 1));
  return Placed(file, lines.FirstLineWithLineFeed, 0, HintId::kLineFeedLines, values, style);
}

}  // namespace

// The odd last byte is passed as a count of 0 or 1, since the hint's values are numbers and texts.
HintValues Utf16DamageValues(const std::string& name, const Utf16Damage& damage) {
  return {Name("datei", name), Number("einheiten", damage.BadUnits), Number("byte", damage.FirstBadUnitAt),
          Number("ungerade", damage.OddLastByte ? 1 : 0)};
}

namespace {

void UnknownKeyHint(const NotedLine& line, const HintStyle& style, std::vector<PlacedHint>& out) {
  std::string_view likely = LikelyKey(line.Key);
  HintValues values = {Number("zeile", line.Number), QuotedLine("zeilentext", line.Text, line.Length),
                       Quoted("schluessel", line.Key), Quoted("gemeint", std::string(likely) + "=")};
  std::string_view trimmed = line.Key;
  // Drops blanks after the key. For a key of blanks alone find_last_not_of returns npos, and
  // adding 1 wraps to 0, which leaves an empty text.
  trimmed = trimmed.substr(0, trimmed.find_last_not_of(" \t") + 1);
  // Without a guess nothing is suggested. If the key differs from the guess by trailing blanks
  // alone, as "user " does from "user", the blank before the equals sign is named as the cause.
  HintId id = likely.empty()       ? HintId::kUnknownKeyNoGuess
              : trimmed == likely ? HintId::kBlankBeforeEquals
                                  : HintId::kUnknownKey;
  out.push_back(Placed(HintFile::kSettings, line.Number, 0, id, values, style));
}

// The kinds that hinweise-aus= can name: those of the hints there are,
// but a failure's, which no setting silences.
std::vector<std::string> KindsThereAre() {
  // Built from the table of hints, so a new kind is known here without a second list to keep. Each
  // kind is kept once, in the order of its first entry.
  std::vector<std::string> kinds;
  for (const HintEntry& entry : AllHintEntries()) {
    if (entry.Kind.empty() || entry.Kind == kFailureKind) continue;
    if (std::find(kinds.begin(), kinds.end(), entry.Kind) == kinds.end()) kinds.emplace_back(entry.Kind);
  }
  return kinds;
}

// One hint for each hinweise-aus= line that names kinds no hint has.
void UnknownHintKindHints(const RunNotes& notes, const HintStyle& style, std::vector<PlacedHint>& out) {
  std::vector<std::string> there = KindsThereAre();
  // The loop has no step of its own: the inner loop moves i past all entries of one line, and by
  // at least one, as the first entry matches its own line. Both vectors must be equally long, with
  // entries of one line side by side.
  for (std::size_t i = 0; i < notes.SilencedKinds.size();) {
    std::int64_t line = notes.SilencedKindLines[i];
    std::vector<std::string> unknown;
    for (; i < notes.SilencedKinds.size() && notes.SilencedKindLines[i] == line; ++i) {
      const std::string& kind = notes.SilencedKinds[i];
      // The failure kind is left out of the known kinds, yet naming it is not reported as unknown.
      if (kind != kFailureKind && std::find(there.begin(), there.end(), kind) == there.end()) {
        unknown.push_back(QuotedText(kind));
      }
    }
    if (unknown.empty()) continue;
    auto count = static_cast<std::int64_t>(unknown.size());
    out.push_back(Placed(HintFile::kSettings, line, 0, HintId::kUnknownHintKind,
                         {Number("zeile", line), Number("anzahl", count), Piece("arten", ListOf(unknown, count, style)),
                          Piece("bekannt", ListOf(there, static_cast<std::int64_t>(there.size()), style))},
                         style));
  }
}

void DroppedPictureHint(const std::optional<NotedLine>& line, HintId id, const HintStyle& style,
                        std::vector<PlacedHint>& out) {
  // An empty optional means that no such line was dropped.
  if (!line) return;
  out.push_back(Placed(HintFile::kSettings, line->Number, 0, id,
                       {Number("zeile", line->Number), QuotedLine("zeilentext", line->Text, line->Length)}, style));
}

// A name that read as missing or empty and stopped the run, as what it
// really is: the settings file (list_name empty) or the list file.
PlacedHint StopHint(HintFile file, const std::string& list_name, const NameFacts& facts,
                    const HintSurroundings& around, const HintStyle& style) {
  // The settings and the list share this choice; the nature of the name then replaces the plain
  // "missing" text where a dangling link or a device explains the stop.
  bool settings = file == HintFile::kSettings;
  HintValues values = {Name("liste", list_name), Name("ordner", around.Folder),
                       QuotedName("ziel", facts.LinkTarget)};
  HintId id = settings ? HintId::kSettingsMissing : HintId::kListMissing;
  switch (facts.Nature) {
    case NameNature::kDanglingLink:
      id = settings ? HintId::kSettingsDanglingLink : HintId::kListDanglingLink;
      break;
    case NameNature::kDevice:
    case NameNature::kOther:
      id = settings ? HintId::kSettingsDevice : HintId::kListDevice;
      break;
    default:
      // The folder that really holds the file left behind.
      if (!facts.Folder.empty()) values[1] = Name("ordner", facts.Folder);
      break;
  }
  return Placed(file, 0, 0, id, values, style);
}

// Renders just the prices that were kept one by one; the full count travels separately to ListOf.
std::vector<std::string> PriceItems(const NotedPrices& prices, const HintStyle& style) {
  std::vector<std::string> items;
  for (const NotedPrice& price : prices.First) {
    items.push_back(RenderText(HintId::kOrderNumberInExport,
                               {Shown("nr", price.OrderNumber), Name("datei", price.ExportName)}, style));
  }
  return items;
}

}  // namespace

// The path found on disk serves for commands shown to the user; without one the name stands as it
// was given.
std::string DiskName(const NameFacts& facts, const std::string& name) {
  return facts.Path.empty() ? name : facts.Path;
}

HintStyle StyleOf(const RunMode& mode) { return HintStyle{.Checking = mode.Checking}; }

// Fills PlacedHint by position, so the order of these values must follow the order of its fields.
PlacedHint Placed(HintFile file, std::int64_t line, std::int64_t row, HintId id, const HintValues& values,
                  const HintStyle& style, int order) {
  return {file, line, row, order, EntryOf(id).Kind, RenderHint(id, values, style)};
}

void ChooseSettingsHints(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style,
                         std::vector<PlacedHint>& out) {
  // Without settings the other notes mean nothing, so the function ends here. When a failure was
  // noted its own hint explains the stop, and no second one is added.
  if (!notes.SettingsRead) {
    if (!notes.Failure) out.push_back(StopHint(HintFile::kSettings, "", around.Settings, around, style));
    return;
  }
  if (notes.Settings.Utf16.Any()) {
    out.push_back(Placed(HintFile::kSettings, 0, 0, HintId::kUtf16Damage,
                         Utf16DamageValues("tomedesk.inp", notes.Settings.Utf16), style));
  }
  if (notes.Settings.LinesWithLineFeed > 0) {
    // The empty facts make DiskName fall back to the name itself.
    out.push_back(LineFeedHint(HintFile::kSettings, "tomedesk.inp", {}, notes.Settings, style));
  }
  for (const NotedLine& line : notes.UnknownKeys.First) UnknownKeyHint(line, style, out);
  // Keys beyond those kept singly are counted in one hint at the first line not named.
  if (notes.UnknownKeys.More > 0) {
    out.push_back(Placed(HintFile::kSettings, notes.UnknownKeys.FirstMore, 0, HintId::kMoreUnknownKeys,
                         {Number("anzahl", notes.UnknownKeys.More)}, style));
  }
  UnknownHintKindHints(notes, style, out);
  DroppedPictureHint(notes.DroppedLarge, HintId::kDroppedLarge, style, out);
  DroppedPictureHint(notes.DroppedSmall, HintId::kDroppedSmall, style, out);
  // About the whole file: after its lines.
  if (notes.ListedWithoutUserId > 0) {
    out.push_back(Placed(HintFile::kSettings, notes.Settings.Lines + 1, 0, HintId::kNoUserId,
                         {Number("anzahl", notes.ListedWithoutUserId)}, style));
  }
}

void ChooseListHints(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style,
                     std::vector<PlacedHint>& out) {
  // Does not end the function: an empty list can still have damage to tell.
  if (notes.ListLeftEmpty) out.push_back(StopHint(HintFile::kList, notes.ListName, around.List, around, style));
  if (notes.List.Utf16.Any()) {
    out.push_back(Placed(HintFile::kList, 0, 0, HintId::kUtf16Damage, Utf16DamageValues(notes.ListName, notes.List.Utf16),
                         style));
  }
  if (notes.List.LinesWithLineFeed > 0) {
    out.push_back(LineFeedHint(HintFile::kList, notes.ListName, around.List, notes.List, style));
  }
  // A skipped export is one of the exports in list order.
  for (const NotedLine& line : notes.SkippedExports.First) {
    // A link whose target is missing gets its own text, so that the reader looks for the target
    // and not for the name in the list.
    bool dangling = line.Facts.Nature == NameNature::kDanglingLink;
    out.push_back(Placed(HintFile::kExport, line.Number, 0,
                         dangling ? HintId::kSkippedExportDanglingLink : HintId::kSkippedExport,
                         {Name("liste", notes.ListName), Number("zeile", line.Number), QuotedName("name", line.Text),
                          QuotedName("ziel", line.Facts.LinkTarget)},
                         style));
  }
  // The count of the rest stands at the first line it counts.
  if (notes.SkippedExports.More > 0) {
    out.push_back(Placed(HintFile::kExport, notes.SkippedExports.FirstMore, 0, HintId::kMoreSkippedExports,
                         {Name("liste", notes.ListName), Number("anzahl", notes.SkippedExports.More)}, style));
  }
}

void ChooseRunEndExportHints(const RunNotes& notes, const HintStyle& style, std::vector<PlacedHint>& out) {
  // The prices of every export of one slip in one hint, at the row of
  // the first of them.
  auto add = [&](const NotedPrices& prices, HintId id, std::int64_t count, const NotedPrices& named) {
    // The named prices must not be empty, as the first one gives the hint its place.
    const NotedPrice& first = named.First.front();
    // The count can exceed the prices that are named, so it goes to ListOf along with them. The
    // last argument, 1, sets the order among hints at the same place.
    out.push_back(Placed(HintFile::kExport, first.ListLine, first.Row, id,
                         {Number("anzahl", count), Piece("preise", ListOf(PriceItems(named, style), count, style)),
                          Number("punkte", prices.Count), Quoted("beispiel", notes.FirstPointPrice)},
                         style, 1));
  };
  // Points and no comma anywhere: the sheet was saved under an English
  // locale, which one hint tells for the whole numbers too.
  if (notes.WithPoint.Count > 0 && notes.CommaPrices == 0) {
    // A copy, because the merged list must not change the notes. Both groups are each in their own
    // order: points in rows 5 and 9 and a whole number in row 3 have to become 3, 5, 9.
    NotedPrices all = notes.WithPoint;
    for (const NotedPrice& price : notes.WithoutComma.First) all.First.push_back(price);
    std::stable_sort(all.First.begin(), all.First.end(), [](const NotedPrice& a, const NotedPrice& b) {
      return std::tie(a.ListLine, a.Row) < std::tie(b.ListLine, b.Row);
    });
    // Cut after sorting; cut earlier, the list could lose the first row, and the hint would stand
    // at the wrong place.
    if (all.First.size() > kRowsNamed) all.First.resize(kRowsNamed);
    // The count is the sum of both groups in full, not the size of the shortened list.
    add(notes.WithPoint, HintId::kPricesWithPoint, notes.WithPoint.Count + notes.WithoutComma.Count, all);
  } else {
    // With commas present, or no points, the two slips are separate and can both be told.
    if (notes.WithoutComma.Count > 0) add(notes.WithPoint, HintId::kPricesWithoutComma, notes.WithoutComma.Count, notes.WithoutComma);
    if (notes.WithPoint.Count > 0) add(notes.WithPoint, HintId::kPricesPointAmongCommas, notes.WithPoint.Count, notes.WithPoint);
  }
  // Empty prices are told in either case, since the locale does not explain them.
  if (notes.Empty.Count > 0) add(notes.WithPoint, HintId::kPricesEmpty, notes.Empty.Count, notes.Empty);
}
