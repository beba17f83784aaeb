#include "driver/hint_choice.h"

#include "driver/hints.h"

namespace {

// A settings or list file with LF bytes, which end no line there.
PlacedHint LineFeedHint(HintFile file, const std::string& name, const FileCoding& name_coding, const NameFacts& facts,
                        const LineFileNotes& lines, const HintStyle& style) {
  HintValues values = {Name("datei", name, -1, name_coding), Command("befehl", DiskName(facts, name))};
  if (lines.Lines == 1) {
    HintId id = file == HintFile::kSettings ? HintId::kSettingsOneLine : HintId::kListOneLine;
    return Placed(file, lines.FirstLineWithLineFeed, 0, id, values, style);
  }
  values.push_back(Number("zeile", lines.FirstLineWithLineFeed));
  values.push_back(Number("weitere", lines.LinesWithLineFeed - 1));
  return Placed(file, lines.FirstLineWithLineFeed, 0, HintId::kLineFeedLines, values, style);
}

// A settings, list or export file in UTF-16: no other hint is drawn from
// its bytes.
PlacedHint Utf16Hint(HintFile file, const std::string& name, const FileCoding& name_coding,
                     const std::string& disk_name, const HintStyle& style) {
  std::string converted = ConvertedName(disk_name);
  HintId id = file == HintFile::kSettings ? HintId::kSettingsUtf16 : HintId::kListUtf16;
  return Placed(file, 0, 0, id,
                {Name("datei", name, -1, name_coding), Command("befehl", disk_name), Command("neu", converted),
                 Name("neuname", converted, -1, name_coding)},
                style);
}

void UnknownKeyHint(const NotedLine& line, const FileCoding& coding, const HintStyle& style,
                    std::vector<PlacedHint>& out) {
  std::string_view likely = LikelyKey(line.Key);
  HintValues values = {Number("zeile", line.Number), QuotedLine("zeilentext", line.Text, line.Length, coding),
                       Quoted("schluessel", line.Key, coding), Quoted("gemeint", std::string(likely) + "=")};
  std::string_view trimmed = line.Key;
  trimmed = trimmed.substr(0, trimmed.find_last_not_of(" \t") + 1);
  HintId id = likely.empty()       ? HintId::kUnknownKeyNoGuess
              : trimmed == likely ? HintId::kBlankBeforeEquals
                                  : HintId::kUnknownKey;
  out.push_back(Placed(HintFile::kSettings, line.Number, 0, id, values, style));
}

void DroppedPictureHint(const std::optional<NotedLine>& line, HintId id, const FileCoding& coding,
                        const HintStyle& style, std::vector<PlacedHint>& out) {
  if (!line) return;
  out.push_back(Placed(HintFile::kSettings, line->Number, 0, id,
                       {Number("zeile", line->Number), QuotedLine("zeilentext", line->Text, line->Length, coding)},
                       style));
}

// A name that read as missing or empty and stopped the run, as what it
// really is: the settings file (list_name empty) or the list file.
PlacedHint StopHint(HintFile file, const std::string& list_name, const FileCoding& name_coding,
                    const NameFacts& facts, const HintSurroundings& around, const HintStyle& style) {
  bool settings = file == HintFile::kSettings;
  HintValues values = {Name("liste", list_name, -1, name_coding), Name("ordner", around.Folder),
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

std::vector<std::string> PriceItems(const RunNotes& notes, const HintStyle& style) {
  std::vector<std::string> items;
  for (const NotedPrice& price : notes.FirstPrices) {
    items.push_back(RenderText(HintId::kOrderNumberInExport,
                               {Shown("nr", price.OrderNumber, price.Coding),
                                Name("datei", price.ExportName, -1, notes.List.Coding)},
                               style));
  }
  return items;
}

}  // namespace

std::string DiskName(const NameFacts& facts, const std::string& name) {
  return facts.Path.empty() ? name : facts.Path;
}

HintStyle StyleOf(const RunMode& mode) { return HintStyle{.Checking = mode.Checking}; }

PlacedHint Placed(HintFile file, std::int64_t line, std::int64_t row, HintId id, const HintValues& values,
                  const HintStyle& style, int order) {
  return {file, line, row, order, EntryOf(id).Kind, RenderHint(id, values, style)};
}

void ChooseSettingsHints(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style,
                         std::vector<PlacedHint>& out) {
  if (!notes.SettingsRead) {
    if (!notes.Failure) out.push_back(StopHint(HintFile::kSettings, "", {}, around.Settings, around, style));
    return;
  }
  if (notes.Settings.Utf16) {
    out.push_back(Utf16Hint(HintFile::kSettings, "tomedesk.inp", {}, "tomedesk.inp", style));
    return;
  }
  if (notes.Settings.LinesWithLineFeed > 0) {
    out.push_back(LineFeedHint(HintFile::kSettings, "tomedesk.inp", {}, {}, notes.Settings, style));
  }
  for (const NotedLine& line : notes.UnknownKeys.First) UnknownKeyHint(line, notes.Settings.Coding, style, out);
  if (notes.UnknownKeys.More > 0) {
    out.push_back(Placed(HintFile::kSettings, notes.UnknownKeys.FirstMore, 0, HintId::kMoreUnknownKeys,
                         {Number("anzahl", notes.UnknownKeys.More)}, style));
  }
  DroppedPictureHint(notes.DroppedLarge, HintId::kDroppedLarge, notes.Settings.Coding, style, out);
  DroppedPictureHint(notes.DroppedSmall, HintId::kDroppedSmall, notes.Settings.Coding, style, out);
  // About the whole file: after its lines.
  if (notes.ListedWithoutUserId > 0) {
    out.push_back(Placed(HintFile::kSettings, notes.Settings.Lines + 1, 0, HintId::kNoUserId,
                         {Number("anzahl", notes.ListedWithoutUserId)}, style));
  }
}

void ChooseListHints(const RunNotes& notes, const HintSurroundings& around, const HintStyle& style,
                     std::vector<PlacedHint>& out) {
  // The list's name comes from the settings, the names in it from the list.
  const FileCoding& named = notes.Settings.Coding;
  if (notes.ListLeftEmpty) {
    out.push_back(StopHint(HintFile::kList, notes.ListName, named, around.List, around, style));
  }
  if (notes.List.Utf16) {
    out.push_back(Utf16Hint(HintFile::kList, notes.ListName, named, DiskName(around.List, notes.ListName), style));
    return;
  }
  if (notes.List.LinesWithLineFeed > 0) {
    out.push_back(LineFeedHint(HintFile::kList, notes.ListName, named, around.List, notes.List, style));
  }
  // A skipped export is one of the exports in list order.
  for (const NotedLine& line : notes.SkippedExports.First) {
    bool dangling = line.Facts.Nature == NameNature::kDanglingLink;
    out.push_back(Placed(HintFile::kExport, line.Number, 0,
                         dangling ? HintId::kSkippedExportDanglingLink : HintId::kSkippedExport,
                         {Name("liste", notes.ListName, -1, named), Number("zeile", line.Number),
                          QuotedName("name", line.Text, -1, notes.List.Coding),
                          QuotedName("ziel", line.Facts.LinkTarget)},
                         style));
  }
  // The count of the rest stands at the first line it counts.
  if (notes.SkippedExports.More > 0) {
    out.push_back(Placed(HintFile::kExport, notes.SkippedExports.FirstMore, 0, HintId::kMoreSkippedExports,
                         {Name("liste", notes.ListName, -1, named), Number("anzahl", notes.SkippedExports.More)},
                         style));
  }
}

void ChooseRunEndExportHints(const RunNotes& notes, const HintStyle& style, std::vector<PlacedHint>& out) {
  // The prices of every export in one hint, at the first of them.
  // Points and no comma anywhere: the sheet was saved under an English locale.
  if (notes.PricesWithoutComma > 0) {
    bool english = notes.PricesWithPoint > 0 && notes.CommaPrices == 0;
    out.push_back(Placed(HintFile::kExport, notes.FirstPrices.front().ListLine, 1,
                         english ? HintId::kPricesWithPoint : HintId::kPricesWithoutComma,
                         {Number("anzahl", notes.PricesWithoutComma),
                          Piece("preise", ListOf(PriceItems(notes, style), notes.PricesWithoutComma, style)),
                          Number("punkte", notes.PricesWithPoint), Quoted("beispiel", notes.FirstPointPrice)},
                         style, 1));
  }
}
