/*
 * Writes the header and the records of the link list and builds the cell texts they need. A record
 * is written line by line: a builder replaces the content of one shared cell buffer, the result is
 * tested for being blank or empty, and the line goes out before the next cell is built. Header and
 * record leave out their thumbnail lines by the same test, which keeps column names and values in
 * step.
 */
#include "pages/link_list.h"

#include "pages/page_sites.h"
#include "pages/page_text.h"
#include "platform/files.h"
#include "state/fixed_values.h"
#include "state/run_constants.h"
#include "text/byte_text.h"
#include "text/joined_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

// The header lines are fixed texts: nothing of them is built.
constexpr PageBlock kHeaderLines{kLinkListChannel, kSiteLinkListHeaderWrite, kSiteLinkListHeaderWrite};
constexpr PageBlock kRecordLines{kLinkListChannel, kSiteRecordBuild, kSiteRecordWrite};

constexpr std::string_view kNoUserId = "Keine User-ID in tomedesk.inp angegeben (User=)";
constexpr std::string_view kNoBookId = "Keine Buch-ID in der Excel-Tabelle angegeben (ID)";

// Joined during compilation, as the variable is constexpr, so the header has no text to build at
// run time.
constexpr auto kMarketplaceLinkLine = JoinedText([] {
  constexpr std::string_view q = kQuoteChar;
  return std::to_array<std::string_view>({"Meine B&uuml;cher bei <a href=", q, kAffiliateClickAddress, q,
                                          " target=", q, "_blank", q, ">www.", MarketplaceDomain, "</a>:"});
});

bool HasThumbnails(const RunSettings& settings) { return !settings.SmallPictureBase.empty(); }

template <std::size_t N, typename... Texts>
void WriteFontCell(ChannelTable& channels, const HtmlLine& html, int line, const char (&size)[N],
                   const Texts&... texts) {
  WriteHtmlPieces(channels, kRecordLines, line, html, "<font size=", size, ">", texts..., "</font>");
}

// Line 9 as OrderLineText has it, the address written straight from its pieces.
void WriteOrderLine(ChannelTable& channels, const RunSettings& settings, const RowSlots& row, std::string& cell) {
  // The same two tests as in OrderLineText. In this branch that function returns a notice and
  // leaves cell untouched.
  if (settings.UserId.empty() || row.BookId.empty()) {
    WriteBlockLine(channels, kRecordLines, 9, OrderLineText(settings, row, cell));
  } else {
    WriteOrderAddressLine(channels, settings, row, kLinkListChannel, kSiteOrderLine, kRecordLines.WriteSite(9));
  }
}

}  // namespace

void WriteLinkListHeader(ChannelTable& channels, const RunSettings& settings) {
  WriteBlockLine(channels, kHeaderLines, 1, kMarketplaceLinkLine);
  WriteBlockLine(channels, kHeaderLines, 2, "");
  WriteBlockLine(channels, kHeaderLines, 3, "Definition.");
  if (HasThumbnails(settings)) {
    WriteBlockLine(channels, kHeaderLines, 4, "Thumb {50}");
    WriteBlockLine(channels, kHeaderLines, 5, "=http");
  }
  WriteBlockLine(channels, kHeaderLines, 6, "Autor");
  WriteBlockLine(channels, kHeaderLines, 7, "Titel");
  WriteBlockLine(channels, kHeaderLines, 8, "Publikation");
  WriteBlockLine(channels, kHeaderLines, 9, "Zustand");
  WriteBlockLine(channels, kHeaderLines, 10, "Werte");
  WriteBlockLine(channels, kHeaderLines, 11, "Best.-Nr.");
  WriteBlockLine(channels, kHeaderLines, 12, "=http");
  WriteBlockLine(channels, kHeaderLines, 13, "Preis {40}");
  WriteBlockLine(channels, kHeaderLines, 14, "");
}

void WriteLinkListRecord(ChannelTable& channels, const RunSettings& settings, const RowSlots& row,
                         const FileCoding& export_coding, PageBuffers& buffers) {
  constexpr std::string_view q = kQuoteChar;
  // The line buffer and the cell buffer are separate, because a line with escapes is built in the
  // first while its text is still read from the second.
  const HtmlLine html{export_coding, buffers.Line};
  std::string& cell = buffers.Cell;
  HtmlText author = html.RowText(row.Author), title = html.RowText(row.Title);
  if (HasThumbnails(settings)) {
    WriteHtmlPieces(channels, kRecordLines, 1, html, "<img src=", q,
                    SettingText(settings.SmallPictureBase, buffers.SmallPictureBase), html.RowText(row.OrderNumber),
                    ".jpg", q, " alt=", q, author, ": ", title, q, ">");
    // A bare address, so nothing is escaped. An empty LargePictureBase still gives a line, such as
    // "4711.jpg", since the column exists in the header.
    WriteBlockPieces(channels, kRecordLines, 2, settings.LargePictureBase, row.OrderNumber, ".jpg");
  }
  WriteFontCell(channels, html, 3, "-1", author);
  WriteFontCell(channels, html, 4, "-1", title);
  // The joining adds only the cell's own words and separators, which need
  // no escape and end no reference: the cell of row texts reads as each
  // of them would.
  BuildPublicationText(row, cell);
  // A publisher of blanks with no other part counts as blank too and gives "&nbsp;".
  if (IsBlank(cell)) {
    WriteBlockLine(channels, kRecordLines, 5, "&nbsp;");
  } else {
    WriteFontCell(channels, html, 5, "-1", html.RowText(cell));
  }
  // The cell serves here only to test for blank and to check the length of the joined text. What
  // is written is put together again from its parts, since the prefix and the short info come from
  // different files and may differ in code page.
  std::string_view name = BuildConditionText(row, settings.ConditionPrefix, cell);
  if (IsBlank(cell)) {
    WriteBlockLine(channels, kRecordLines, 6, "&nbsp;");
  } else {
    // Repeats the blank that BuildConditionText puts before the short info; the two must stay
    // alike.
    std::string_view gap = row.ShortInfo.empty() ? "" : " ";
    WriteFontCell(channels, html, 6, "-2", SettingText(settings.ConditionPrefix, buffers.ConditionPrefix), name,
                  gap, html.RowText(row.ShortInfo));
  }
  // Unlike the two cells above, a cell of blanks alone is still written here.
  BuildValuesText(row, cell);
  if (cell.empty()) {
    WriteBlockLine(channels, kRecordLines, 7, "&nbsp;");
  } else {
    WriteFontCell(channels, html, 7, "-2", html.RowText(cell));
  }
  WriteBlockLine(channels, kRecordLines, 8, row.OrderNumber);
  // The values cell has been written by now, so its buffer is free for the order line.
  WriteOrderLine(channels, settings, row, cell);
  WriteBlockLine(channels, kRecordLines, 10, row.Price);
  WriteBlockLine(channels, kRecordLines, 11, "");
}

void JoinPiece(std::string& text, std::string_view piece, Site site) {
  // The test must come before the blank is added and looks at the text so far, not at the piece.
  // An empty piece would still leave its separator behind, which is why the callers skip empty
  // slots.
  if (HasNonBlank(text)) AppendLimited(text, ',', site);
  AppendLimited(text, ' ', site);
  AppendLimited(text, piece, site);
}

void BuildPublicationText(const RowSlots& row, std::string& text) {
  text.assign(row.Publisher);
  if (!row.Place.empty()) JoinPiece(text, row.Place, kSitePublication);
  // The year does not go through JoinPiece, as it takes a blank and parentheses but no comma:
  // "Hanse-Verlag" and "1987" give "Hanse-Verlag (1987)".
  if (!row.Year.empty()) {
    AppendLimited(text, " (", kSitePublication);
    AppendLimited(text, row.Year, kSitePublication);
    AppendLimited(text, ")", kSitePublication);
  }
  if (!row.Binding.empty()) JoinPiece(text, row.Binding, kSitePublication);
}

std::string_view BuildConditionText(const RowSlots& row, std::string_view condition_prefix, std::string& text) {
  // An empty or wordy condition such as "gut" reads as 0 and so takes the first, empty name
  // instead of failing.
  double number = ReadNumber(row.Condition, kSiteConditionRead);
  // A number far outside the table has no name either; it must not reach
  // the rounding, which has no answer beyond the 64-bit integers.
  if (!(number > -1 && number < 5)) Fail(kFailIndex, kOpTableIndex, kSiteConditionIndex);
  std::int64_t index = RoundHalfEven(number, kSiteConditionRound);
  // The range test above still lets through numbers that round out of the table: -0.6 becomes -1
  // and 4.6 becomes 5.
  if (index < 0 || index >= static_cast<std::int64_t>(kConditionNames.size())) {
    Fail(kFailIndex, kOpTableIndex, kSiteConditionIndex);
  }
  // The name is a view of the table's text, not of the cell, so it stays valid when the cell is
  // overwritten.
  std::string_view name = kConditionNames[static_cast<std::size_t>(index)];
  JoinLimitedInto(text, {condition_prefix, name}, kSiteCondition);
  if (!row.ShortInfo.empty()) {
    AppendLimited(text, ' ', kSiteCondition);
    AppendLimited(text, row.ShortInfo, kSiteCondition);
  }
  return name;
}

void BuildValuesText(const RowSlots& row, std::string& text) {
  // Every part below is optional, so without this a row with no pages would keep the text of the
  // cell before.
  text.clear();
  if (!row.Pages.empty()) JoinLimitedInto(text, {"Seiten: ", row.Pages}, kSiteValues);
  if (!row.UploadWeightText.empty()) {
    // The weight joined as one piece, its parts appended in turn: every part
    // fails at the same site, so the text fails exactly when the piece would.
    if (HasNonBlank(text)) AppendLimited(text, ',', kSiteValues);
    AppendLimited(text, " Gewicht: ", kSiteValues);
    AppendLimited(text, row.UploadWeightText, kSiteValues);
    AppendLimited(text, " g", kSiteValues);
  }
  // After the weight alone the format gets its comma: " Gewicht: 1020 g" and "A5" give " Gewicht:
  // 1020 g, A5".
  if (!row.Format.empty()) JoinPiece(text, row.Format, kSiteValues);
}

std::string_view OrderLineText(const RunSettings& settings, const RowSlots& row, std::string& buffer) {
  if (settings.UserId.empty()) return kNoUserId;
  if (row.BookId.empty()) return kNoBookId;
  JoinLimitedInto(buffer, OrderAddressPieces(settings, row), kSiteOrderLine);
  // The returned view holds only until the buffer is next changed.
  return buffer;
}

