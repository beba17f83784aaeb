#include "pages/link_list.h"

#include "pages/page_text.h"
#include "platform/files.h"
#include "state/fixed_values.h"
#include "text/byte_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

// Header line n is written at kSiteHeaderWrite + n, record line n built at
// kSiteRecordBuild + n and written at kSiteRecordWrite + n.
constexpr Site kSiteHeaderWrite = 0x3100;
constexpr Site kSiteRecordBuild = 0x3120;
constexpr Site kSiteRecordWrite = 0x3140;
constexpr Site kSitePublication = 0x3160;
constexpr Site kSiteConditionRead = 0x3161;
constexpr Site kSiteConditionRound = 0x3162;
constexpr Site kSiteConditionIndex = 0x3163;
constexpr Site kSiteCondition = 0x3164;
constexpr Site kSiteValues = 0x3165;
constexpr Site kSiteOrderLine = 0x3166;

constexpr std::string_view kNoUserId = "Keine User-ID in tomedesk.inp angegeben (User=)";
constexpr std::string_view kNoBookId = "Keine Buch-ID in der Excel-Tabelle angegeben (ID)";

bool HasThumbnails(const RunState& state) { return !state.SmallPictureBase.empty(); }

void WriteHeaderLine(RunState& state, int line, std::string_view text) {
  WriteTextLine(state.Channels, kLinkListChannel, text, static_cast<Site>(kSiteHeaderWrite + line));
}

Site RecordBuildSite(int line) { return static_cast<Site>(kSiteRecordBuild + line); }
Site RecordWriteSite(int line) { return static_cast<Site>(kSiteRecordWrite + line); }

void WriteRecordLine(RunState& state, int line, std::string_view text) {
  WriteTextLine(state.Channels, kLinkListChannel, text, RecordWriteSite(line));
}

// A record line built from row texts, held to the text limit.
template <typename... Pieces>
void WriteRecordPieces(RunState& state, int line, const Pieces&... pieces) {
  WriteLineOf(state.Channels, kLinkListChannel, RecordBuildSite(line), RecordWriteSite(line), pieces...);
}

template <std::size_t N>
void WriteFontCell(RunState& state, int line, const char (&size)[N], std::string_view text) {
  WriteRecordPieces(state, line, "<font size=", size, ">", text, "</font>");
}

// Line 9 as OrderLine has it, the address written straight from its pieces.
void WriteOrderLine(RunState& state) {
  if (state.UserId.empty() || state.RowBookId.empty()) {
    WriteRecordLine(state, 9, OrderLineText(state, state.PageCell));
  } else {
    WriteOrderAddressLine(state, kLinkListChannel, kSiteOrderLine, RecordWriteSite(9));
  }
}

}  // namespace

void WriteLinkListHeader(RunState& state) {
  const std::string& q = state.QuoteChar;
  std::string first = "Meine B&uuml;cher bei <a href=" + q + AffiliateClickAddress() + q +
                      " target=" + q + "_blank" + q + ">www." + std::string(MarketplaceDomain) +
                      "</a>:";
  WriteHeaderLine(state, 1, first);
  WriteHeaderLine(state, 2, "");
  WriteHeaderLine(state, 3, "Definition.");
  if (HasThumbnails(state)) {
    WriteHeaderLine(state, 4, "Thumb {50}");
    WriteHeaderLine(state, 5, "=http");
  }
  WriteHeaderLine(state, 6, "Autor");
  WriteHeaderLine(state, 7, "Titel");
  WriteHeaderLine(state, 8, "Publikation");
  WriteHeaderLine(state, 9, "Zustand");
  WriteHeaderLine(state, 10, "Werte");
  WriteHeaderLine(state, 11, "Best.-Nr.");
  WriteHeaderLine(state, 12, "=http");
  WriteHeaderLine(state, 13, "Preis {40}");
  WriteHeaderLine(state, 14, "");
}

void WriteLinkListRecord(RunState& state) {
  const std::string& q = state.QuoteChar;
  if (HasThumbnails(state)) {
    WriteRecordPieces(state, 1, "<img src=", q, state.SmallPictureBase, state.RowOrderNumber, ".jpg",
                      q, " alt=", q, state.RowAuthor, ": ", state.RowTitle, q, ">");
    WriteRecordPieces(state, 2, state.LargePictureBase, state.RowOrderNumber, ".jpg");
  }
  WriteFontCell(state, 3, "-1", state.RowAuthor);
  WriteFontCell(state, 4, "-1", state.RowTitle);
  std::string& cell = state.PageCell;
  BuildPublicationText(state, cell);
  if (IsBlank(cell)) {
    WriteRecordLine(state, 5, "&nbsp;");
  } else {
    WriteFontCell(state, 5, "-1", cell);
  }
  BuildConditionText(state, cell);
  if (IsBlank(cell)) {
    WriteRecordLine(state, 6, "&nbsp;");
  } else {
    WriteFontCell(state, 6, "-2", cell);
  }
  // Unlike the two cells above, a cell of blanks alone is still written here.
  BuildValuesText(state, cell);
  if (cell.empty()) {
    WriteRecordLine(state, 7, "&nbsp;");
  } else {
    WriteFontCell(state, 7, "-2", cell);
  }
  WriteRecordLine(state, 8, state.RowOrderNumber);
  WriteOrderLine(state);
  WriteRecordLine(state, 10, state.RowPrice);
  WriteRecordLine(state, 11, "");
}

void JoinPiece(std::string& text, std::string_view piece, Site site) {
  if (HasNonBlank(text)) AppendLimited(text, ',', site);
  AppendLimited(text, ' ', site);
  AppendLimited(text, piece, site);
}

void BuildPublicationText(const RunState& state, std::string& text) {
  text.assign(state.RowPublisher);
  if (!state.RowPlace.empty()) JoinPiece(text, state.RowPlace, kSitePublication);
  if (!state.RowYear.empty()) {
    AppendLimited(text, " (", kSitePublication);
    AppendLimited(text, state.RowYear, kSitePublication);
    AppendLimited(text, ")", kSitePublication);
  }
  if (!state.RowBinding.empty()) JoinPiece(text, state.RowBinding, kSitePublication);
}

std::string PublicationText(const RunState& state) {
  std::string text;
  BuildPublicationText(state, text);
  return text;
}

void BuildConditionText(const RunState& state, std::string& text) {
  double number = ReadNumber(state.RowCondition, kSiteConditionRead);
  // A number far outside the table has no name either; it must not reach
  // the rounding, which has no answer beyond the 64-bit integers.
  if (!(number > -1 && number < 5)) Fail(kFailIndex, kOpTableIndex, kSiteConditionIndex);
  std::int64_t index = RoundHalfEven(number, kSiteConditionRound);
  if (index < 0 || index >= static_cast<std::int64_t>(state.ConditionNames.size())) {
    Fail(kFailIndex, kOpTableIndex, kSiteConditionIndex);
  }
  const std::string& name = state.ConditionNames[static_cast<std::size_t>(index)];
  JoinLimitedInto(text, {state.ConditionPrefix, name}, kSiteCondition);
  if (!state.RowShortInfo.empty()) {
    AppendLimited(text, ' ', kSiteCondition);
    AppendLimited(text, state.RowShortInfo, kSiteCondition);
  }
}

std::string ConditionText(const RunState& state) {
  std::string text;
  BuildConditionText(state, text);
  return text;
}

void BuildValuesText(const RunState& state, std::string& text) {
  text.clear();
  if (!state.RowPages.empty()) JoinLimitedInto(text, {"Seiten: ", state.RowPages}, kSiteValues);
  if (!state.UploadWeightText.empty()) {
    // The weight joined as one piece, its parts appended in turn: every part
    // fails at the same site, so the text fails exactly when the piece would.
    if (HasNonBlank(text)) AppendLimited(text, ',', kSiteValues);
    AppendLimited(text, " Gewicht: ", kSiteValues);
    AppendLimited(text, state.UploadWeightText, kSiteValues);
    AppendLimited(text, " g", kSiteValues);
  }
  if (!state.RowFormat.empty()) JoinPiece(text, state.RowFormat, kSiteValues);
}

std::string ValuesText(const RunState& state) {
  std::string text;
  BuildValuesText(state, text);
  return text;
}

std::string_view OrderLineText(const RunState& state, std::string& buffer) {
  if (state.UserId.empty()) return kNoUserId;
  if (state.RowBookId.empty()) return kNoBookId;
  BuildOrderAddress(state, buffer, kSiteOrderLine);
  return buffer;
}

std::string OrderLine(const RunState& state) {
  std::string buffer;
  return std::string(OrderLineText(state, buffer));
}
