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

// The header lines are fixed texts: nothing of them is built.
constexpr PageBlock kHeaderLines{kLinkListChannel, kSiteHeaderWrite, kSiteHeaderWrite};
constexpr PageBlock kRecordLines{kLinkListChannel, kSiteRecordBuild, kSiteRecordWrite};

constexpr std::string_view kNoUserId = "Keine User-ID in tomedesk.inp angegeben (User=)";
constexpr std::string_view kNoBookId = "Keine Buch-ID in der Excel-Tabelle angegeben (ID)";

bool HasThumbnails(const RunState& state) { return !state.SmallPictureBase.empty(); }

template <std::size_t N>
void WriteFontCell(RunState& state, int line, const char (&size)[N], std::string_view text) {
  WriteBlockPieces(state, kRecordLines, line, "<font size=", size, ">", text, "</font>");
}

// Line 9 as OrderLine has it, the address written straight from its pieces.
void WriteOrderLine(RunState& state) {
  if (state.UserId.empty() || state.RowBookId.empty()) {
    WriteBlockLine(state, kRecordLines, 9, OrderLineText(state, state.PageCell));
  } else {
    WriteOrderAddressLine(state, kLinkListChannel, kSiteOrderLine, kRecordLines.WriteSite(9));
  }
}

}  // namespace

void WriteLinkListHeader(RunState& state) {
  const std::string& q = state.QuoteChar;
  std::string first = "Meine B&uuml;cher bei <a href=" + q + AffiliateClickAddress() + q +
                      " target=" + q + "_blank" + q + ">www." + std::string(MarketplaceDomain) +
                      "</a>:";
  WriteBlockLine(state, kHeaderLines, 1, first);
  WriteBlockLine(state, kHeaderLines, 2, "");
  WriteBlockLine(state, kHeaderLines, 3, "Definition.");
  if (HasThumbnails(state)) {
    WriteBlockLine(state, kHeaderLines, 4, "Thumb {50}");
    WriteBlockLine(state, kHeaderLines, 5, "=http");
  }
  WriteBlockLine(state, kHeaderLines, 6, "Autor");
  WriteBlockLine(state, kHeaderLines, 7, "Titel");
  WriteBlockLine(state, kHeaderLines, 8, "Publikation");
  WriteBlockLine(state, kHeaderLines, 9, "Zustand");
  WriteBlockLine(state, kHeaderLines, 10, "Werte");
  WriteBlockLine(state, kHeaderLines, 11, "Best.-Nr.");
  WriteBlockLine(state, kHeaderLines, 12, "=http");
  WriteBlockLine(state, kHeaderLines, 13, "Preis {40}");
  WriteBlockLine(state, kHeaderLines, 14, "");
}

void WriteLinkListRecord(RunState& state) {
  const std::string& q = state.QuoteChar;
  if (HasThumbnails(state)) {
    WriteBlockPieces(state, kRecordLines, 1, "<img src=", q, state.SmallPictureBase, state.RowOrderNumber,
                     ".jpg", q, " alt=", q, state.RowAuthor, ": ", state.RowTitle, q, ">");
    WriteBlockPieces(state, kRecordLines, 2, state.LargePictureBase, state.RowOrderNumber, ".jpg");
  }
  WriteFontCell(state, 3, "-1", state.RowAuthor);
  WriteFontCell(state, 4, "-1", state.RowTitle);
  std::string& cell = state.PageCell;
  BuildPublicationText(state, cell);
  if (IsBlank(cell)) {
    WriteBlockLine(state, kRecordLines, 5, "&nbsp;");
  } else {
    WriteFontCell(state, 5, "-1", cell);
  }
  BuildConditionText(state, cell);
  if (IsBlank(cell)) {
    WriteBlockLine(state, kRecordLines, 6, "&nbsp;");
  } else {
    WriteFontCell(state, 6, "-2", cell);
  }
  // Unlike the two cells above, a cell of blanks alone is still written here.
  BuildValuesText(state, cell);
  if (cell.empty()) {
    WriteBlockLine(state, kRecordLines, 7, "&nbsp;");
  } else {
    WriteFontCell(state, 7, "-2", cell);
  }
  WriteBlockLine(state, kRecordLines, 8, state.RowOrderNumber);
  WriteOrderLine(state);
  WriteBlockLine(state, kRecordLines, 10, state.RowPrice);
  WriteBlockLine(state, kRecordLines, 11, "");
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
  JoinLimitedInto(buffer, OrderAddressPieces(state), kSiteOrderLine);
  return buffer;
}

std::string OrderLine(const RunState& state) {
  std::string buffer;
  return std::string(OrderLineText(state, buffer));
}
