#include "conversion/field_handlers.h"

#include <string>
#include <string_view>

#include "conversion/conversion_sites.h"
#include "statistics/category_table.h"
#include "text/byte_text.h"
#include "text/number_text.h"
#include "text/numeric_model.h"
#include "text/read_number.h"

namespace {

// The size column of an earlier upload carries its weight behind this.
constexpr std::string_view kSizeWeightMarker = " mm (BxHxT) - Gewicht: ";

// The marketplace's weight includes the packing: a fifth more, with the
// factor held as a 32-bit value.
constexpr float kUploadWeightFactor = 1.2f;

void EraseLeadingBlanks(std::string& text) { text.erase(0, text.size() - TrimLeadingBlanks(text).size()); }

void EraseLeading(std::string& text, char byte) {
  std::size_t first = text.find_first_not_of(byte);
  text.erase(0, first == std::string::npos ? text.size() : first);
}

std::string* PlainSlot(RunState& state, ColumnRole role) {
  switch (role) {
    case ColumnRole::kAuthor: return &state.RowAuthor;
    case ColumnRole::kPublisher: return &state.RowPublisher;
    case ColumnRole::kYear: return &state.RowYear;
    case ColumnRole::kPlace: return &state.RowPlace;
    case ColumnRole::kBinding: return &state.RowBinding;
    case ColumnRole::kPages: return &state.RowPages;
    case ColumnRole::kTitle: return &state.RowTitle;
    default: return nullptr;
  }
}

float ReadStored(std::string_view text, Site read_site, Site store_site) {
  return Store32(ReadNumber(text, read_site), store_site);
}

}  // namespace

void HandleColumnField(RunState& state, ColumnRole role) {
  switch (role) {
    case ColumnRole::kNone: return;
    case ColumnRole::kCondition: return HandleCondition(state);
    case ColumnRole::kFormat: return HandleFormat(state);
    case ColumnRole::kCategory: return HandleCategory(state);
    case ColumnRole::kPrice: return HandlePrice(state);
    case ColumnRole::kOrderNumber: return HandleOrderNumber(state);
    case ColumnRole::kWeight: return HandleWeight(state);
    case ColumnRole::kBookId: return HandleBookId(state);
    case ColumnRole::kShortInfo: return HandleShortInfo(state);
    case ColumnRole::kAuthor:
    case ColumnRole::kPublisher:
    case ColumnRole::kYear:
    case ColumnRole::kPlace:
    case ColumnRole::kBinding:
    case ColumnRole::kPages:
    case ColumnRole::kTitle: *PlainSlot(state, role) = state.FieldText; return;
  }
}

void HandleCondition(RunState& state) {
  std::string& field = state.FieldText;
  EraseLeadingBlanks(field);
  if (!Contains(field, " - ")) return;
  std::size_t space = field.find(' ');
  state.RowWeight.assign(field, space + 1);
  field.resize(space);
  state.RowCondition = field;

  std::string& weight = state.RowWeight;
  EraseLeadingBlanks(weight);
  EraseLeading(weight, '-');
  EraseLeadingBlanks(weight);
  if (!weight.empty() && weight.back() == 'g') {
    if (weight.size() < 2) Fail(kFailIllegalCall, kOpCutText, kSiteConditionWeightCut);
    weight.resize(weight.size() - 2);
  }
}

void HandleFormat(RunState& state) {
  std::string& field = state.FieldText;
  std::size_t marker = field.find(kSizeWeightMarker);
  if (marker != std::string::npos) {
    state.RowWeight.assign(field, marker + kSizeWeightMarker.size());
    field.resize(marker);
  }

  std::string_view text = field;
  std::size_t x1 = text.find('x');
  std::size_t x2 = x1 == std::string_view::npos ? x1 : text.find('x', x1 + 1);
  std::string_view height_text = x1 == std::string_view::npos ? std::string_view() : text.substr(x1 + 1);
  std::string_view depth_text = x2 == std::string_view::npos ? text : text.substr(x2 + 1);

  float width = ReadStored(text.substr(0, x1), kSiteSizeReadWidth, kSiteSizeStoreWidth);
  float height = ReadStored(height_text, kSiteSizeReadHeight, kSiteSizeStoreHeight);
  float depth = ReadStored(depth_text, kSiteSizeReadDepth, kSiteSizeStoreDepth);
  state.RowVolume = Store32(static_cast<double>(width) * height * depth, kSiteSizeStoreVolume);
  state.Totals.VolumeAll =
      Store32(static_cast<double>(state.Totals.VolumeAll) + state.RowVolume, kSiteSizeStoreVolumeAll);

  if (x2 != std::string_view::npos) {
    EraseLeadingBlanks(field);
    if (!Contains(field, " mm")) AppendLimited(field, " mm", kSiteSizeAppendUnit);
    if (!Contains(field, " mm (BxHxT)")) AppendLimited(field, " (BxHxT)", kSiteSizeAppendMarker);
  }
  state.RowFormat = field;
}

void HandleCategory(RunState& state) {
  float number = ReadStored(state.FieldText, kSiteCategoryRead, kSiteCategoryStore);
  EnterCategory(state, number);
  state.Totals.CountAll =
      Store32(static_cast<double>(state.Totals.CountAll) + 1.0, kSiteCategoryStoreCountAll);
}

void HandlePrice(RunState& state) {
  std::size_t comma = state.FieldText.find(',');
  if (comma == std::string::npos) {
    state.Hints.RowPriceWithoutComma = true;
    state.RowPrice = "9999.99";
    return;
  }
  state.RowPrice = state.FieldText;
  state.RowPrice[comma] = '.';
}

void HandleOrderNumber(RunState& state) {
  EraseLeadingBlanks(state.FieldText);
  state.RowOrderNumber = state.FieldText;
}

void HandleWeight(RunState& state) {
  if (!state.FieldText.empty()) state.RowWeight = state.FieldText;
  float upload_weight =
      Store32(ReadNumber(state.RowWeight, kSiteWeightRead) * static_cast<double>(kUploadWeightFactor),
              kSiteWeightStore);
  // The text form starts with its sign position; what stands before a
  // decimal point is the whole grams.
  std::string text = NumberText(upload_weight);
  std::string_view digits = std::string_view(text).substr(1);
  state.UploadWeightText.assign(digits.substr(0, digits.find('.')));
  state.FieldText = state.UploadWeightText;
}

void HandleBookId(RunState& state) {
  state.RowBookId = state.FieldText;
  state.DropField = !EqualsLower(state.RowBookId, "id");
  state.FieldText.clear();
}

void HandleShortInfo(RunState& state) {
  const std::string& prefix = state.ConditionPrefix;
  state.RowShortInfo = state.FieldText;
  if (state.RowShortInfo.starts_with(prefix)) {
    state.RowShortInfo.erase(0, prefix.size());
    state.FieldText = state.RowShortInfo;
  }
  state.FieldText.insert(0, prefix);
  CheckLimit(state.FieldText, kSiteShortInfoPrefix);
}
