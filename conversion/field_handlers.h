#ifndef TOMEDESK_CONVERSION_FIELD_HANDLERS_H_
#define TOMEDESK_CONVERSION_FIELD_HANDLERS_H_

#include <string>
#include <string_view>

#include "state/run_state.h"

// The handlers of the column roles. Each works on the data field (FieldText)
// just before it joins LineText: it may rewrite the field and fills the
// row slots of its role. Only the ID handler decides DropField.

// The marketplace's weight includes the packing: a fifth more, with the
// factor held as a 32-bit value.
constexpr float kUploadWeightFactor = 1.2f;

// Runs the handler of role on FieldText (nothing for kNone).
void HandleColumnField(RunState& state, ColumnRole role);

// "zustand": "2 - 350 g" -> field "2", RowCondition "2", RowWeight "350";
// "2 - 350g" -> RowWeight "35" (a trailing "g" takes the byte before it
// along). Without " - " only the leading blanks go. A weight text that is
// the lone letter "g" cannot lose two bytes: failure 5. Returns the digit
// that a "g" without a blank before it took along ('0' of "2 - 350g"), or 0.
char HandleCondition(std::string& field, RowSlots& row);

// "format": "120x190x20" -> "120x190x20 mm (BxHxT)", RowVolume 456000,
// added to VolumeAll. A weight behind " mm (BxHxT) - Gewicht: " moves to
// RowWeight. Only the small "x" separates the numbers; with one "x" the
// depth is the number in front ("120x190" -> 120 * 190 * 120).
void HandleFormat(std::string& field, RowSlots& row, RunTotals& totals);

// The texts of a size's three numbers, whose product is its volume:
// "120x190x20" -> "120", "190", "20"; "120x190" -> "120", "190", "120x190"
// (read as 120); "120" -> "120", "", "120".
struct SizeTexts {
  std::string_view Width, Height, Depth;
  bool AllThree = false;  // two "x" separate them
};
SizeTexts SizeNumberTexts(std::string_view field);

// "sparten-nr.": enters the field's number into the category table and
// counts it in CountAll. The field stays as read.
void HandleCategory(const std::string& field, CategoryTable& categories, RunTotals& totals);

// "ihr preis in euro": RowPrice is the field with its first "," made a
// "." ("12,50" -> "12.50"), or "9999.99" without a comma; false then.
bool HandlePrice(const std::string& field, RowSlots& row);

// "bestell-nr": the field and RowOrderNumber lose their leading blanks.
void HandleOrderNumber(std::string& field, RowSlots& row);

// "gewicht in g": a non-empty field becomes RowWeight; the field and
// UploadWeightText get the whole grams of 1.2 times RowWeight, cut, not
// rounded: "350" -> "420", "333" -> "399", "-5" -> "6".
void HandleWeight(std::string& field, RowSlots& row);

// "id": RowBookId is the field, which is emptied. True (DropField) when
// it leaves the row with its separator: always, except for a field "id"
// in any letter case, which stays as an empty field.
bool HandleBookId(std::string& field, RowSlots& row);

// "kurzinfo": the field gets prefix (ExportConditionPrefix, the condition
// text in the export's code page) in front exactly once; RowShortInfo
// holds it without the prefix.
void HandleShortInfo(std::string& field, RowSlots& row, std::string_view prefix);

#endif  // TOMEDESK_CONVERSION_FIELD_HANDLERS_H_
