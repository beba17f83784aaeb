/*
 * Turns data fields into their upload form and files their values in the row slots.
 * HandleColumnField picks the handler by role; a handler that edits FieldText does so in place,
 * and what it leaves there is what joins the line. The condition, format and weight columns share
 * row.Weight: the first two can fill it, and an empty weight field is computed from it, so the
 * order of the columns matters. Sums over the run collect in the totals and the category table.
 */
#include "conversion/field_handlers.h"

#include <string>
#include <string_view>

#include "conversion/conversion_sites.h"
#include "state/run_constants.h"
#include "statistics/category_table.h"
#include "text/byte_text.h"
#include "text/number_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

// The size column of an earlier upload carries its weight behind this.
constexpr std::string_view kSizeWeightMarker = " mm (BxHxT) - Gewicht: ";

void EraseLeadingBlanks(std::string& text) { text.erase(0, text.size() - TrimLeadingBlanks(text).size()); }

void EraseLeading(std::string& text, char byte) {
  std::size_t first = text.find_first_not_of(byte);
  text.erase(0, first == std::string::npos ? text.size() : first);
}

// HandleColumnField dereferences the result unchecked, so each role in its last branch needs a
// slot here; nullptr is for the other roles.
std::string* PlainSlot(RowSlots& row, ColumnRole role) {
  switch (role) {
    case ColumnRole::kAuthor: return &row.Author;
    case ColumnRole::kPublisher: return &row.Publisher;
    case ColumnRole::kYear: return &row.Year;
    case ColumnRole::kPlace: return &row.Place;
    case ColumnRole::kBinding: return &row.Binding;
    case ColumnRole::kPages: return &row.Pages;
    case ColumnRole::kTitle: return &row.Title;
    default: return nullptr;
  }
}

float ReadStored(std::string_view text, Site read_site, Site store_site) {
  return Store32(ReadNumber(text, read_site), store_site);
}

// The codes the marketplace takes for a condition, 1 to 4.
bool IsConditionCode(std::string_view field) { return field.size() == 1 && field[0] >= '1' && field[0] <= '4'; }

// The field as it goes to the upload file: a code 1 to 4, or what else
// the seller wrote; and grams that lost a digit with their "g".
void ConditionField(ExportNotes& notes, std::string& field, RowSlots& row) {
  char lost = HandleCondition(field, row);
  // Puts the weight together again as it was written: "35", the lost '0' and 'g' give "350g".
  if (lost != 0) NoteGramsCut(notes, row.Weight + lost + 'g', row.Weight);
  // A code followed by a blank, such as "2 ", is not noted as odd, though the blank stays in the
  // field.
  if (!IsConditionCode(field) && HasNonBlank(field) && !IsConditionCode(TrimBlanks(field))) {
    NoteOddCondition(notes, field);
  }
}

}  // namespace

void HandleColumnField(RunState& state, ColumnRole role) {
  std::string& field = state.Loop.FieldText;
  RowSlots& row = state.Row;
  switch (role) {
    case ColumnRole::kNone: return;
    case ColumnRole::kCondition: return ConditionField(state.Notes.Export, field, row);
    case ColumnRole::kFormat: return HandleFormat(field, row, state.Totals);
    case ColumnRole::kCategory: return HandleCategory(field, state.Categories, state.Totals);
    case ColumnRole::kPrice:
      if (!HandlePrice(field, row)) NotePriceWithoutComma(state.Notes.Export, field);
      return;
    case ColumnRole::kOrderNumber: return HandleOrderNumber(field, row);
    case ColumnRole::kWeight: return HandleWeight(field, row);
    case ColumnRole::kBookId: state.Loop.DropField = HandleBookId(field, row); return;
    case ColumnRole::kShortInfo: return HandleShortInfo(field, row, state.List.ExportConditionPrefix);
    case ColumnRole::kAuthor:
    case ColumnRole::kPublisher:
    case ColumnRole::kYear:
    case ColumnRole::kPlace:
    case ColumnRole::kBinding:
    case ColumnRole::kPages:
    case ColumnRole::kTitle: *PlainSlot(row, role) = field; return;
  }
}

char HandleCondition(std::string& field, RowSlots& row) {
  EraseLeadingBlanks(field);
  if (!Contains(field, kConditionWeightDash)) return 0;
  std::size_t space = field.find(' ');
  // The rest must be copied before the field is cut at the blank: "2 - 350 g" gives the weight "-
  // 350 g" and the field "2".
  row.Weight.assign(field, space + 1);
  field.resize(space);
  row.Condition = field;

  std::string& weight = row.Weight;
  // Blanks can stand on both sides of the dash, hence the two passes: "- 350 g" becomes "350 g".
  EraseLeadingBlanks(weight);
  EraseLeading(weight, '-');
  EraseLeadingBlanks(weight);
  if (weight.empty() || weight.back() != 'g') return 0;
  if (weight.size() < 2) Fail(kFailIllegalCall, kOpCutText, kSiteConditionWeightCut);
  char before = weight[weight.size() - 2];
  weight.resize(weight.size() - 2);
  return before >= '0' && before <= '9' ? before : 0;
}

void HandleFormat(std::string& field, RowSlots& row, RunTotals& totals) {
  std::size_t marker = field.find(kSizeWeightMarker);
  if (marker != std::string::npos) {
    row.Weight.assign(field, marker + kSizeWeightMarker.size());
    // The marker begins with the unit, so this cut leaves the bare size; with three numbers, " mm
    // (BxHxT)" is appended again below.
    field.resize(marker);
  }

  // The texts are views into field, so they must be read before the appends below, which can move
  // its bytes.
  SizeTexts size = SizeNumberTexts(field);
  float width = ReadStored(size.Width, kSiteSizeReadWidth, kSiteSizeStoreWidth);
  float height = ReadStored(size.Height, kSiteSizeReadHeight, kSiteSizeStoreHeight);
  float depth = ReadStored(size.Depth, kSiteSizeReadDepth, kSiteSizeStoreDepth);
  row.Volume = Store32(static_cast<double>(width) * height * depth, kSiteSizeStoreVolume);
  totals.VolumeAll = Store32(static_cast<double>(totals.VolumeAll) + row.Volume, kSiteSizeStoreVolumeAll);

  if (size.AllThree) {
    EraseLeadingBlanks(field);
    // A field that already has " mm" gets just the second part, and one with the full " mm
    // (BxHxT)" stays as it is.
    if (!Contains(field, " mm")) AppendLimited(field, " mm", kSiteSizeAppendUnit);
    if (!Contains(field, " mm (BxHxT)")) AppendLimited(field, " (BxHxT)", kSiteSizeAppendMarker);
  }
  row.Format = field;
}

SizeTexts SizeNumberTexts(std::string_view field) {
  std::size_t x1 = field.find('x');
  std::size_t x2 = x1 == std::string_view::npos ? x1 : field.find('x', x1 + 1);
  // The height is not cut at the second "x": "120x190x20" gives "190x20" here, and the volume
  // counts on the number reader stopping at the "x".
  std::string_view height = x1 == std::string_view::npos ? std::string_view() : field.substr(x1 + 1);
  std::string_view depth = x2 == std::string_view::npos ? field : field.substr(x2 + 1);
  return {field.substr(0, x1), height, depth, x2 != std::string_view::npos};
}

void HandleCategory(const std::string& field, CategoryTable& categories, RunTotals& totals) {
  // The number is read before anything is entered, so a failure here leaves the table and the
  // count as they were.
  float number = ReadStored(field, kSiteCategoryRead, kSiteCategoryStore);
  EnterCategory(categories, number);
  totals.CountAll = Store32(static_cast<double>(totals.CountAll) + 1.0, kSiteCategoryStoreCountAll);
}

bool HandlePrice(const std::string& field, RowSlots& row) {
  std::size_t comma = field.find(',');
  if (comma == std::string::npos) {
    row.Price = "9999.99";
    return false;
  }
  // The comma's position is also valid in this copy; the field itself keeps its comma for the
  // upload.
  row.Price = field;
  row.Price[comma] = '.';
  return true;
}

void HandleOrderNumber(std::string& field, RowSlots& row) {
  EraseLeadingBlanks(field);
  row.OrderNumber = field;
}

void HandleWeight(std::string& field, RowSlots& row) {
  if (!field.empty()) row.Weight = field;
  float upload_weight =
      Store32(ReadNumber(row.Weight, kSiteWeightRead) * static_cast<double>(kUploadWeightFactor),
              kSiteWeightStore);
  // The text form starts with its sign position; what stands before a
  // decimal point is the whole grams.
  std::string text = NumberText(upload_weight);
  // Leaving out the sign position makes "-6" into "6". Without a point, find returns npos and the
  // whole text is kept.
  std::string_view digits = std::string_view(text).substr(1);
  row.UploadWeightText.assign(digits.substr(0, digits.find('.')));
  field = row.UploadWeightText;
}

bool HandleBookId(std::string& field, RowSlots& row) {
  // The copy must come before the clear, since the result is judged by the stored ID.
  row.BookId = field;
  field.clear();
  return !EqualsLower(row.BookId, kIdMark);
}

void HandleShortInfo(std::string& field, RowSlots& row, std::string_view prefix) {
  row.ShortInfo = field;
  // Taking off a prefix that is already there keeps it from being doubled: with "Gepflegt. ", both
  // "Gepflegt. Band" and "Band" end as the field "Gepflegt. Band" and the slot "Band".
  if (row.ShortInfo.starts_with(prefix)) {
    row.ShortInfo.erase(0, prefix.size());
    field = row.ShortInfo;
  }
  field.insert(0, prefix);
  CheckLimit(field, kSiteShortInfoPrefix);
}
